#include "scene/achive_screen_layout.h"

#include "scene/placeholder_panel.h"

void AchiveScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "AchiveScreen"); }
