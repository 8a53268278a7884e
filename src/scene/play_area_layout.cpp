#include "scene/play_area_layout.h"

#include "scene/placeholder_panel.h"

void PlayAreaLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "PlayArea"); }
