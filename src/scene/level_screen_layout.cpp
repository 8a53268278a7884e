#include "scene/level_screen_layout.h"

#include "scene/placeholder_panel.h"

void LevelScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "LevelScreen"); }
