// The UI icons: emoji artwork, some recoloured or combined with shapes of our own.
import { blankKeycap, emoji, keycapFills } from "./emoji.mjs";
import { keycap, palette } from "./palette.mjs";

// Emoji icons fill a 128 box with a small margin so soft edges are not cut.
const plain = (name, options) => () => emoji(name, 4, 4, 120, options);

// The emoji chest's wood and iron, recoloured per kind; its treasure keeps its own colours.
const WOOD = { face: "#d27857", grain: "#ab5832", inside: "#51362f" };
const IRON = ["#5e6367", "#464c4f", "#474d50"];
const OPEN_CHEST_COLOURS = {
  silver: { face: "#B8C0D4", grain: "#8E97AD", inside: "#4A5068", iron: "#5E6478" },
  billionaire: { face: "#22B35E", grain: "#137A3D", inside: "#0B4A26", iron: "#C98A00" },
  golden: { face: "#F2B705", grain: "#C98A00", inside: "#6B4700", iron: "#9A5B00" },
  legendary: { face: "#7E3FF2", grain: "#5422B8", inside: "#2E1470", iron: "#C98A00" },
};

function openChestFills(kind) {
  const c = OPEN_CHEST_COLOURS[kind];
  const fills = { [WOOD.face]: c.face, [WOOD.grain]: c.grain, [WOOD.inside]: c.inside };
  for (const iron of IRON) fills[iron] = c.iron;
  return fills;
}

const CHEST_GLOW = { silver: "#E6ECFF", billionaire: "#7CFFB2", golden: "#FFE27A", legendary: "#E08CFF" };

// The closed chests are drawn here, in the open chests' colours.
const CLOSED_CHEST_COLOURS = {
  silver: { wood: "#A9B2C6", woodDark: "#7D879E", lid: "#C3CADB", band: "#EEF2FA", bandDark: "#B8C0D4", gem: "#7AB9FF" },
  billionaire: { wood: "#22B35E", woodDark: "#137A3D", lid: "#39CC75", band: "#FFD23F", bandDark: "#D9A400", gem: "#FFFFFF" },
  golden: { wood: "#F2B705", woodDark: "#C98A00", lid: "#FFD23F", band: "#FFF3B0", bandDark: "#E0A800", gem: "#FF4D5E" },
  legendary: { wood: "#7E3FF2", woodDark: "#5422B8", lid: "#9B63FF", band: "#FFD23F", bandDark: "#D9A400", gem: "#FF4F8B" },
};

function chestGlow(kind) {
  const id = `glow_${kind}`;
  return `<defs><radialGradient id="${id}"><stop offset="0" stop-color="${CHEST_GLOW[kind]}" stop-opacity="0.85"/><stop offset="1" stop-color="${CHEST_GLOW[kind]}" stop-opacity="0"/></radialGradient></defs><circle cx="64" cy="68" r="62" fill="url(#${id})"/>`;
}

function openChest(kind) {
  return () => chestGlow(kind) + emoji("treasure-chest", 8, 8, 112, { fills: openChestFills(kind) });
}

function closedChest(kind) {
  const c = CLOSED_CHEST_COLOURS[kind];
  return () => `${chestGlow(kind)}
    <ellipse cx="64" cy="114" rx="50" ry="6" fill="#000" opacity="0.18"/>
    <rect x="14" y="60" width="100" height="50" rx="6" fill="${c.wood}"/>
    <rect x="14" y="98" width="100" height="12" rx="6" fill="${c.woodDark}"/>
    <path d="M14 78 H114 M14 92 H114" stroke="${c.woodDark}" stroke-width="2" opacity="0.5"/>
    <path d="M10 62 V48 Q10 18 64 18 Q118 18 118 48 V62 Z" fill="${c.lid}"/>
    <path d="M10 40 H118" stroke="${c.woodDark}" stroke-width="2" opacity="0.4"/>
    <path d="M20 36 Q28 25 50 23" stroke="#fff" stroke-width="5" stroke-linecap="round" fill="none" opacity="0.5"/>
    <rect x="24" y="20" width="11" height="90" fill="${c.band}"/>
    <rect x="93" y="20" width="11" height="90" fill="${c.band}"/>
    <rect x="31" y="20" width="4" height="90" fill="${c.bandDark}"/>
    <rect x="100" y="20" width="4" height="90" fill="${c.bandDark}"/>
    <rect x="8" y="56" width="112" height="10" rx="3" fill="${c.band}"/>
    <rect x="8" y="62" width="112" height="4" rx="2" fill="${c.bandDark}"/>
    <rect x="50" y="50" width="28" height="34" rx="7" fill="${c.band}" stroke="${c.bandDark}" stroke-width="3"/>
    <circle cx="64" cy="63" r="5" fill="${c.woodDark}"/>
    <path d="M61 65 L59 76 H69 L67 65 Z" fill="${c.woodDark}"/>
    <circle cx="64" cy="32" r="6" fill="${c.gem}" stroke="${c.bandDark}" stroke-width="2.5"/>`;
}

function currency(symbol, top, bottom) {
  const id = `cur_${symbol.codePointAt(0)}`;
  return () => `<defs><linearGradient id="${id}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient></defs>
    <circle cx="64" cy="66" r="58" fill="${bottom}"/>
    <circle cx="64" cy="62" r="58" fill="url(#${id})"/>
    <circle cx="64" cy="62" r="47" fill="none" stroke="#fff" stroke-width="4" opacity="0.55"/>
    <text x="64" y="92" font-family="DejaVu Sans" font-weight="bold" font-size="80" text-anchor="middle" fill="${bottom}">${symbol}</text>
    <text x="64" y="88" font-family="DejaVu Sans" font-weight="bold" font-size="80" text-anchor="middle" fill="#fff">${symbol}</text>`;
}

function share() {
  return () => `${blankKeycap(4, 4, 120, keycap.pink)}
    <g stroke="#fff" stroke-width="8" stroke-linecap="round"><line x1="44" y1="64" x2="84" y2="40"/><line x1="44" y1="64" x2="84" y2="88"/></g>
    <g fill="#fff"><circle cx="84" cy="40" r="13"/><circle cx="44" cy="64" r="13"/><circle cx="84" cy="88" r="13"/></g>`;
}

function scratchCard() {
  return () => `<defs><linearGradient id="card_sc" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="${palette.rewardTop}"/><stop offset="1" stop-color="${palette.rewardBottom}"/></linearGradient>
    <clipPath id="foil_sc"><rect x="18" y="48" width="92" height="48" rx="8"/></clipPath></defs>
    <rect x="6" y="26" width="116" height="84" rx="12" fill="#C2185B" opacity="0.35"/>
    <rect x="6" y="22" width="116" height="84" rx="12" fill="url(#card_sc)"/>
    <circle cx="22" cy="35" r="4" fill="#fff" opacity="0.8"/><circle cx="36" cy="35" r="4" fill="#fff" opacity="0.8"/><circle cx="50" cy="35" r="4" fill="#fff" opacity="0.8"/>
    <rect x="18" y="48" width="92" height="48" rx="8" fill="#FFF6D6"/>
    ${emoji("star", 24, 50, 44)}
    <g clip-path="url(#foil_sc)"><path d="M62 40 C70 60 58 80 66 104 L120 104 L120 40 Z" fill="#C9CCD8"/>
    <path d="M74 58 L104 54 M78 70 L106 66 M76 84 L102 80" stroke="#E9EBF2" stroke-width="4" stroke-linecap="round"/></g>
    ${emoji("coin", 88, 6, 34)}`;
}

function giftCard() {
  return () => `<defs><linearGradient id="card_gc" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#2EC5C9"/><stop offset="1" stop-color="#1E9E57"/></linearGradient></defs>
    <rect x="6" y="30" width="116" height="78" rx="12" fill="#0F6B4A" opacity="0.35"/>
    <rect x="6" y="26" width="116" height="78" rx="12" fill="url(#card_gc)"/>
    <rect x="34" y="26" width="12" height="78" fill="${palette.accent}"/>
    <rect x="6" y="52" width="116" height="12" fill="${palette.accent}"/>
    <rect x="16" y="84" width="10" height="6" rx="3" fill="#fff" opacity="0.6"/>
    ${emoji("wrapped-gift", 60, 38, 58)}`;
}

function noConnection() {
  return () => emoji("antenna-bars", 4, 4, 120, { fills: keycapFills(keycap.grey) }) + emoji("prohibited", 52, 52, 72);
}

// The emoji gear and cart are blue-grey, which fades on our blue and violet backgrounds.
const SILVER_GEAR = { "#82aec0": "#D9D6E8", "#2f7889": "#6E6A80", "#b9e4ea": "#FFFFFF", "#94d1e0": "#EDEBF5" };
const PINK_CART = { "#84b0c1": keycap.pink.face, "#a8e3f0": keycap.pink.light, "#2f7889": keycap.pink.edge };

// name → [drawing of a 128 box, sizes rendered]; a second size adds a "_256" file.
export const ICONS = {
  coin: [plain("coin"), [128, 256]],
  life: [plain("red-heart"), [128, 256]],
  bomb: [plain("bomb"), [128, 256]],
  hint: [plain("light-bulb"), [128, 256]],
  pass: [plain("ticket"), [128, 256]],
  chest_silver: [openChest("silver"), [256]],
  chest_billionaire: [openChest("billionaire"), [256]],
  chest_golden: [openChest("golden"), [256]],
  chest_legendary: [openChest("legendary"), [256]],
  chest_silver_closed: [closedChest("silver"), [256]],
  chest_billionaire_closed: [closedChest("billionaire"), [256]],
  chest_golden_closed: [closedChest("golden"), [256]],
  chest_legendary_closed: [closedChest("legendary"), [256]],
  medal_bronze: [plain("3rd-place-medal"), [128, 256]],
  medal_silver: [plain("2nd-place-medal"), [128, 256]],
  medal_gold: [plain("1st-place-medal"), [128, 256]],
  lock: [plain("locked"), [128]],
  play: [plain("play-button", { fills: keycapFills(keycap.green) }), [128]],
  replay: [plain("repeat-button", { fills: keycapFills(keycap.blue) }), [128]],
  retry: [plain("counterclockwise-arrows-button", { fills: keycapFills(keycap.orange) }), [128]],
  back: [plain("left-arrow", { fills: keycapFills(keycap.blue) }), [128]],
  settings: [plain("gear", { fills: SILVER_GEAR }), [128]],
  shop: [plain("shopping-cart", { fills: PINK_CART }), [128]],
  scratch_card: [scratchCard(), [128, 256]],
  achievements: [plain("trophy"), [128, 256]],
  close: [plain("multiply"), [128]],
  tick: [plain("check-mark-button", { fills: { "#689f38": keycap.green.edge, "#7cb342": keycap.green.face } }), [128]],
  cross: [plain("cross-mark"), [128]],
  sound_on: [plain("speaker-high-volume"), [128]],
  sound_off: [plain("muted-speaker"), [128]],
  share: [share(), [128]],
  star: [plain("star"), [128]],
  rupee: [currency("\u20B9", "#FFB347", "#F07A00"), [128]],
  dollar: [currency("$", "#5BE39A", "#1E9E57"), [128]],
  gift_card: [giftCard(), [128, 256]],
  hourglass: [plain("hourglass-not-done"), [128]],
  clock: [plain("alarm-clock"), [128]],
  no_connection: [noConnection(), [128]],
  money_bag: [plain("money-bag"), [128, 256]],
  party: [plain("party-popper"), [128, 256]],
};
