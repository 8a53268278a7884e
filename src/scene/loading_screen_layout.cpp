#include "scene/loading_screen_layout.h"

#include "scene/placeholder_panel.h"

void LoadingScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "LoadingScreen"); }
