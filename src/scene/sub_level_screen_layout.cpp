#include "scene/sub_level_screen_layout.h"

#include "scene/placeholder_panel.h"

void SubLevelScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "SubLevelScreen"); }
