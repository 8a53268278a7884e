#pragma once

#include "platform/engine/node.h"

// What the advertising draws above every screen: the banner strip, the two loading overlays
// and the house advertisement panel ("AdOverlay"). Built after the screens so it lies on top,
// and handed to the ad services already below "Services".
class AdOverlayLayout {
public:
    static void Build(engine::Node& root);
};
