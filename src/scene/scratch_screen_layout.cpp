#include "scene/scratch_screen_layout.h"

#include "scene/placeholder_panel.h"

void ScratchScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "ScratchScreen"); }
