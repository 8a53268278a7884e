#include "scene/main_screen_layout.h"

#include "scene/placeholder_panel.h"

void MainScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "MainScreen"); }
