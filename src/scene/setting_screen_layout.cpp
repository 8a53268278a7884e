#include "scene/setting_screen_layout.h"

#include "scene/placeholder_panel.h"

void SettingScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "SettingScreen"); }
