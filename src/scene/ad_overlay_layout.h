#pragma once

#include "platform/engine/node.h"
#include "platform/engine/scene.h"

// What the advertising draws above every screen: the banner strip, the two loading overlays
// and the house advertisement panel ("AdOverlay"). Built after the screens so it lies on top,
// and handed to the ad services already below "Services".
class AdOverlayLayout {
public:
    // The banner's strip along the bottom of the display; no screen puts a control there.
    static constexpr float BannerHeight = engine::Scene::kBannerStrip;

    static void Build(engine::Node& root);
};
