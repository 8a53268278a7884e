// Renders the launcher icon in the hicolor theme's sizes.
// Usage: node render_app_icon.mjs <icons folder> <scratch folder>; writes <size>x<size>/trivexa.png.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { render } from "./lib/svg.mjs";
import { appIcon } from "./lib/title.mjs";

export const ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512];

const [iconsDir, scratchDir] = process.argv.slice(2);
if (!iconsDir || !scratchDir) {
  console.error("usage: node render_app_icon.mjs <icons folder> <scratch folder>");
  process.exit(2);
}
mkdirSync(scratchDir, { recursive: true });
const svg = appIcon();
for (const size of ICON_SIZES) render(svg, join(iconsDir, `${size}x${size}`, "trivexa.png"), size, size, scratchDir);
console.log(`rendered the launcher icon at ${ICON_SIZES.join(", ")} px`);
