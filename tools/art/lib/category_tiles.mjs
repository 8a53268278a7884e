// The category pictures: an emoji on a rounded tile of the category's colour, one for each
// category of the game's table (assets/categories.json), drawn as its "tileArt" says.
import { readFileSync } from "node:fs";
import { emoji } from "./emoji.mjs";
import { document, dropShadow } from "./svg.mjs";

const TABLE = new URL("../../../assets/categories.json", import.meta.url);

// Each category's tile path below the assets folder and its art, in number order.
export const CATEGORIES = JSON.parse(readFileSync(TABLE, "utf8"))
  .categories.map(({ number, tile, tileArt }) => ({ number, tile, ...tileArt }))
  .sort((a, b) => a.number - b.number);

export const TILE_SIZE = 512;

function shade(hex, amount) {
  const channel = (i) => {
    const v = parseInt(hex.slice(i, i + 2), 16);
    const mixed = amount >= 0 ? v + (255 - v) * amount : v * (1 + amount);
    return Math.round(mixed).toString(16).padStart(2, "0");
  };
  return `#${channel(1)}${channel(3)}${channel(5)}`;
}

// The tricolour with its wheel, drawn here since the emoji set has no country flags.
function indianFlag(x, y, width) {
  const h = width * (2 / 3);
  const stripe = h / 3;
  const r = stripe * 0.42;
  const spokes = Array.from({ length: 24 }, (_, i) => {
    const a = (i * Math.PI) / 12;
    return `M0 0 L${(Math.cos(a) * r).toFixed(2)} ${(Math.sin(a) * r).toFixed(2)}`;
  }).join(" ");
  return `<g transform="translate(${x} ${y})">
    <rect x="-6" y="-6" width="${width + 12}" height="${h + 12}" rx="10" fill="#fff"/>
    <rect width="${width}" height="${stripe}" fill="#FF9933"/>
    <rect y="${stripe}" width="${width}" height="${stripe}" fill="#FFFFFF"/>
    <rect y="${2 * stripe}" width="${width}" height="${stripe}" fill="#138808"/>
    <g transform="translate(${width / 2} ${h / 2})" stroke="#000080" fill="none"><circle r="${r}" stroke-width="3"/><path d="${spokes}" stroke-width="1.2"/></g>
  </g>`;
}

export function categoryTile(c) {
  const defs = `<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${shade(c.colour, 0.28)}"/><stop offset="1" stop-color="${c.colour}"/></linearGradient>
    <radialGradient id="halo" cx="0.5" cy="0.45" r="0.5"><stop offset="0" stop-color="#fff" stop-opacity="0.45"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>
    ${dropShadow("lift", 10, 8, 0.3)}
    <clipPath id="tile"><rect x="16" y="12" width="480" height="472" rx="96"/></clipPath>`;
  const flag = c.indianFlag ? indianFlag(300, 330, 150) : "";
  const content = `
    <rect x="16" y="28" width="480" height="472" rx="96" fill="${shade(c.colour, -0.3)}"/>
    <rect x="16" y="12" width="480" height="472" rx="96" fill="url(#face)"/>
    <g clip-path="url(#tile)" fill="#fff" opacity="0.12"><circle cx="440" cy="70" r="120"/><circle cx="60" cy="450" r="90"/></g>
    <path d="M70 60 Q150 34 260 36" stroke="#fff" stroke-width="16" stroke-linecap="round" fill="none" opacity="0.35"/>
    <circle cx="256" cy="240" r="200" fill="url(#halo)"/>
    <g filter="url(#lift)">${emoji(c.emoji, 96, 84, 320)}${flag}</g>`;
  return document(TILE_SIZE, TILE_SIZE, content, defs);
}
