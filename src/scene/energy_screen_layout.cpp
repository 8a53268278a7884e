#include "scene/energy_screen_layout.h"

#include "scene/placeholder_panel.h"

void EnergyScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "EnergyScreeen"); }
