// Reads emoji artwork from the icon package and places it inside composed SVGs.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const set = JSON.parse(readFileSync(require.resolve("@iconify-json/noto/icons.json"), "utf8"));

// The emoji key-caps (play, repeat, arrows, bars) share these three fills.
const KEYCAP_FILLS = { edge: "#427687", face: "#8cafbf", light: "#b4e1ed" };

let instances = 0;

function lookUp(name) {
  const icon = set.icons[name] ?? set.icons[set.aliases?.[name]?.parent];
  if (!icon) throw new Error(`no emoji named "${name}" in the icon package`);
  return { body: icon.body, width: icon.width ?? set.width, height: icon.height ?? set.height };
}

// Every placed copy gets its own id prefix so gradients of two emoji never clash.
function uniqueIds(body) {
  const prefix = `e${++instances}_`;
  return body
    .replace(/id="([^"]+)"/g, `id="${prefix}$1"`)
    .replace(/url\(#([^)]+)\)/g, `url(#${prefix}$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${prefix}$1"`);
}

function recolour(body, fills) {
  let out = body;
  for (const [from, to] of Object.entries(fills)) {
    out = out.replaceAll(`fill="${from}"`, `fill="${to}"`).replaceAll(`stroke="${from}"`, `stroke="${to}"`);
  }
  return out;
}

// The fill replacements that turn an emoji key-cap into the given edge, face and highlight.
export function keycapFills(shades) {
  return Object.fromEntries(Object.entries(KEYCAP_FILLS).map(([part, from]) => [from, shades[part]]));
}

// An emoji as a nested <svg> at (x, y), size px square; fills maps old fill and stroke colours to new ones.
export function emoji(name, x, y, size, { fills } = {}) {
  const icon = lookUp(name);
  let body = uniqueIds(icon.body);
  if (fills) body = recolour(body, fills);
  return `<svg x="${x}" y="${y}" width="${size}" height="${size}" viewBox="0 0 ${icon.width} ${icon.height}">${body}</svg>`;
}

// The three key-cap layers of an emoji button without its glyph, for glyphs of our own.
export function blankKeycap(x, y, size, shades) {
  const paths = lookUp("play-button").body.match(/<path[^>]*\/>/g).slice(0, 3).join("");
  return `<svg x="${x}" y="${y}" width="${size}" height="${size}" viewBox="0 0 128 128">${recolour(paths, keycapFills(shades))}</svg>`;
}
