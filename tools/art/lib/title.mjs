// The game's title art: "Trivexa" in bold, many-coloured letters with a white and a dark outline.
import { emoji } from "./emoji.mjs";
import { palette } from "./palette.mjs";
import { document, verticalGradient } from "./svg.mjs";

export const TITLE_WIDTH = 1024;
export const TITLE_HEIGHT = 384;

const LETTER_COLOURS = [palette.primary, palette.accent, palette.right, palette.secondary, "#FF4F8B", "#A259D9", palette.primary];
const WORD = "Trivexa";

// Three layers of the same run, so the font's own spacing holds: dark shadow, white rim, coloured letters.
function layer(fill, outline, dy, colourEach) {
  const glyphs = [...WORD].map((ch, i) => `<tspan fill="${colourEach ? LETTER_COLOURS[i] : fill}">${ch}</tspan>`).join("");
  const stroke = outline ? ` stroke="${fill}" stroke-width="${outline}" stroke-linejoin="round"` : "";
  return `<text x="${TITLE_WIDTH / 2 - 40}" y="${262 + dy}" font-family="DejaVu Sans" font-weight="bold" font-size="200" letter-spacing="12" text-anchor="middle" fill="${fill}"${stroke}>${glyphs}</text>`;
}

// The bowl of the last "a" is narrower than the rims: they would fill it (a white blob with the
// shadow peeking through), so they are kept out of it and the bowl stays open.
const A_BOWL = { cx: 818, cy: 225, rx: 27, ry: 17 };

function openBowl() {
  return `<mask id="open-bowl"><rect width="${TITLE_WIDTH}" height="${TITLE_HEIGHT}" fill="#fff"/>` +
    `<ellipse cx="${A_BOWL.cx}" cy="${A_BOWL.cy}" rx="${A_BOWL.rx}" ry="${A_BOWL.ry}" fill="#000"/></mask>`;
}

export function title() {
  const rims = `<g mask="url(#open-bowl)">${layer(palette.textDark, 34, 14, false)}${layer("#fff", 26, 0, false)}</g>`;
  const letters = openBowl() + rims + layer("#fff", 0, 0, true);
  return document(TITLE_WIDTH, TITLE_HEIGHT, `${letters}${emoji("sparkles", 890, 40, 110)}${emoji("red-question-mark", 910, 170, 100)}`);
}

export const APP_ICON_SIZE = 512;

// The launcher icon: the title's first letter with its outlines, sparkles and question mark,
// on the menus' background.
export function appIcon() {
  const size = APP_ICON_SIZE;
  const letter = (fill, outline, dy) => {
    const stroke = outline ? ` stroke="${fill}" stroke-width="${outline}" stroke-linejoin="round"` : "";
    return `<text x="214" y="${392 + dy}" font-family="DejaVu Sans" font-weight="bold" font-size="400" text-anchor="middle" fill="${fill}"${stroke}>T</text>`;
  };
  const back = `<rect x="16" y="16" width="${size - 32}" height="${size - 32}" rx="${(size - 32) / 5}" fill="url(#iconBack)"/>`;
  const letters = letter(palette.textDark, 60, 22) + letter("#fff", 44, 0) + letter(palette.primary, 0, 0);
  const marks = `${emoji("sparkles", 318, 58, 150)}${emoji("red-question-mark", 330, 226, 160)}`;
  return document(size, size, back + letters + marks, verticalGradient("iconBack", palette.backgroundTop, palette.backgroundBottom));
}
