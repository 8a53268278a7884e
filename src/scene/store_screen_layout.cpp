#include "scene/store_screen_layout.h"

#include "scene/placeholder_panel.h"

void StoreScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "StoreScreen"); }
