// Renders every picture of assets/ui from the emoji package and our own shapes.
// Usage: node render.mjs <assets/ui folder> <scratch folder>
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { BACKGROUNDS, BACKGROUND_HEIGHT, BACKGROUND_WIDTH } from "./lib/backgrounds.mjs";
import { CATEGORIES, TILE_SIZE, categoryTile } from "./lib/category_tiles.mjs";
import { ICONS } from "./lib/icons.mjs";
import { document, render } from "./lib/svg.mjs";
import { TITLE_HEIGHT, TITLE_WIDTH, title } from "./lib/title.mjs";

const [uiDir, scratchDir] = process.argv.slice(2);
if (!uiDir || !scratchDir) {
  console.error("usage: node render.mjs <assets/ui folder> <scratch folder>");
  process.exit(2);
}
mkdirSync(scratchDir, { recursive: true });

function renderIcons() {
  for (const [name, [draw, sizes]] of Object.entries(ICONS)) {
    const svg = document(128, 128, draw());
    sizes.forEach((size, i) => {
      const file = i === 0 ? `${name}.png` : `${name}_${size}.png`;
      render(svg, join(uiDir, file), size, size, scratchDir);
    });
  }
}

// A tile's path is below the assets folder, whose ui folder this run fills.
function renderCategoryTiles() {
  for (const category of CATEGORIES) {
    if (!category.tile.startsWith("ui/")) throw new Error(`tile ${category.tile} of category ${category.number} is not below ui/`);
    render(categoryTile(category), join(dirname(uiDir), category.tile), TILE_SIZE, TILE_SIZE, scratchDir);
  }
}

function renderBackgrounds() {
  for (const [name, draw] of Object.entries(BACKGROUNDS)) {
    render(draw(), join(uiDir, "backgrounds", `${name}.png`), BACKGROUND_WIDTH, BACKGROUND_HEIGHT, scratchDir);
  }
}

renderIcons();
renderCategoryTiles();
renderBackgrounds();
render(title(), join(uiDir, "title.png"), TITLE_WIDTH, TITLE_HEIGHT, scratchDir);
console.log(`rendered ${Object.keys(ICONS).length} icons, ${CATEGORIES.length} category pictures, ${Object.keys(BACKGROUNDS).length} backgrounds and the title`);
