#include "scene/chest_screen_layout.h"

#include "scene/placeholder_panel.h"

void ChestScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "ChestScreen"); }
