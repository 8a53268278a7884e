#include "scene/complete_screen_layout.h"

#include "scene/placeholder_panel.h"

void CompleteScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "CompleteScreeen"); }
