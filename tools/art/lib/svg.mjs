// Small helpers for writing SVG documents and rendering them to PNG.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";

export function document(width, height, content, defs = "") {
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}"><defs>${defs}</defs>${content}</svg>`;
}

export function verticalGradient(id, top, bottom) {
  return `<linearGradient id="${id}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient>`;
}

export function dropShadow(id, dy, blur, opacity) {
  return `<filter id="${id}" x="-20%" y="-20%" width="140%" height="150%"><feGaussianBlur in="SourceAlpha" stdDeviation="${blur}"/><feOffset dy="${dy}"/><feComponentTransfer><feFuncA type="linear" slope="${opacity}"/></feComponentTransfer><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>`;
}

// A seeded random source, so every build draws the same shapes.
export function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

// Writes the SVG beside the build's scratch files and renders it to the PNG path.
export function render(svg, pngPath, width, height, scratchDir) {
  const svgPath = join(scratchDir, pngPath.replace(/[/\\]/g, "_") + ".svg");
  writeFileSync(svgPath, svg);
  mkdirSync(dirname(pngPath), { recursive: true });
  execFileSync("rsvg-convert", ["-w", String(width), "-h", String(height), "-o", pngPath, svgPath]);
}
