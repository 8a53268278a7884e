#include "scene/redeem_screen_layout.h"

#include "scene/placeholder_panel.h"

void RedeemScreenLayout::Build(engine::Node& screen) { PlaceholderPanel::Build(screen, "RedeemScreen"); }
