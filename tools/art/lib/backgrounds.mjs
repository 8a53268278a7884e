// Full-screen backgrounds at the 1080x1920 reference size: soft gradients with faint shapes.
import { palette } from "./palette.mjs";
import { document, seededRandom, verticalGradient } from "./svg.mjs";

export const BACKGROUND_WIDTH = 1080;
export const BACKGROUND_HEIGHT = 1920;

function bubbles(random, count) {
  return Array.from({ length: count }, () => {
    const r = 90 + random() * 260;
    const x = random() * BACKGROUND_WIDTH;
    const y = random() * BACKGROUND_HEIGHT;
    return `<circle cx="${x.toFixed(0)}" cy="${y.toFixed(0)}" r="${r.toFixed(0)}" fill="#fff" opacity="${(0.04 + random() * 0.05).toFixed(3)}"/>`;
  }).join("");
}

function sparkle(x, y, size, opacity) {
  const s = size / 2;
  const w = size / 8;
  return `<path transform="translate(${x.toFixed(0)} ${y.toFixed(0)})" d="M0 ${-s} Q${w} ${-w} ${s} 0 Q${w} ${w} 0 ${s} Q${-w} ${w} ${-s} 0 Q${-w} ${-w} 0 ${-s} Z" fill="#fff" opacity="${opacity.toFixed(3)}"/>`;
}

function scatteredMarks(random, count, marks) {
  return Array.from({ length: count }, (_, i) => {
    const x = 40 + random() * (BACKGROUND_WIDTH - 80);
    const y = 40 + random() * (BACKGROUND_HEIGHT - 80);
    const size = 40 + random() * 70;
    const opacity = 0.08 + random() * 0.1;
    const mark = marks[i % marks.length];
    if (mark === "sparkle") return sparkle(x, y, size, opacity);
    const angle = (random() * 50 - 25).toFixed(0);
    return `<text transform="translate(${x.toFixed(0)} ${y.toFixed(0)}) rotate(${angle})" font-family="DejaVu Sans" font-weight="bold" font-size="${size.toFixed(0)}" text-anchor="middle" fill="#fff" opacity="${opacity.toFixed(3)}">${mark}</text>`;
  }).join("");
}

function glow(cx, cy, r, colour, opacity) {
  const id = `glow${cx}_${cy}`;
  return {
    defs: `<radialGradient id="${id}"><stop offset="0" stop-color="${colour}" stop-opacity="${opacity}"/><stop offset="1" stop-color="${colour}" stop-opacity="0"/></radialGradient>`,
    shape: `<circle cx="${cx}" cy="${cy}" r="${r}" fill="url(#${id})"/>`,
  };
}

function waves(top, opacity) {
  const w = BACKGROUND_WIDTH;
  return [0, 1, 2]
    .map((i) => {
      const y = top + i * 120;
      return `<path d="M0 ${y} C ${w * 0.3} ${y - 90}, ${w * 0.6} ${y + 90}, ${w} ${y - 20} L ${w} ${BACKGROUND_HEIGHT} L 0 ${BACKGROUND_HEIGHT} Z" fill="#fff" opacity="${opacity}"/>`;
    })
    .join("");
}

function rays(cx, cy, count, opacity) {
  const length = 2400;
  return Array.from({ length: count }, (_, i) => {
    const a0 = (i * 2 * Math.PI) / count;
    const a1 = a0 + Math.PI / count;
    const p = (a) => `${(cx + Math.cos(a) * length).toFixed(0)} ${(cy + Math.sin(a) * length).toFixed(0)}`;
    return `<path d="M${cx} ${cy} L${p(a0)} L${p(a1)} Z" fill="#fff" opacity="${opacity}"/>`;
  }).join("");
}

function menu() {
  const random = seededRandom(11);
  const light = glow(540, 520, 700, "#FFFFFF", 0.22);
  const defs = verticalGradient("sky", palette.backgroundTop, palette.backgroundBottom) + light.defs;
  return document(BACKGROUND_WIDTH, BACKGROUND_HEIGHT,
    `<rect width="100%" height="100%" fill="url(#sky)"/>${light.shape}${bubbles(random, 14)}${scatteredMarks(random, 26, ["?", "sparkle"])}${waves(1620, 0.07)}`, defs);
}

function play() {
  const random = seededRandom(23);
  const light = glow(540, 300, 800, "#FFFFFF", 0.18);
  const defs = verticalGradient("sea", palette.playTop, palette.playBottom) + light.defs;
  return document(BACKGROUND_WIDTH, BACKGROUND_HEIGHT,
    `<rect width="100%" height="100%" fill="url(#sea)"/>${light.shape}${bubbles(random, 12)}${scatteredMarks(random, 18, ["sparkle", "?", "sparkle"])}${waves(1680, 0.06)}`, defs);
}

function reward() {
  const random = seededRandom(37);
  const light = glow(540, 760, 760, "#FFF6C8", 0.5);
  const defs = verticalGradient("sun", palette.rewardTop, palette.rewardBottom) + light.defs;
  return document(BACKGROUND_WIDTH, BACKGROUND_HEIGHT,
    `<rect width="100%" height="100%" fill="url(#sun)"/>${rays(540, 760, 18, 0.07)}${light.shape}${bubbles(random, 8)}${scatteredMarks(random, 22, ["sparkle"])}`, defs);
}

// File name (without ".png") → SVG document.
export const BACKGROUNDS = { menu, play, reward };
