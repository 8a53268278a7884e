#pragma once

#include "platform/engine/node.h"

// The advertising services, each a behaviour on its own node below `services`: the primary
// and video ad services on the platform's networks (or on the scene's house advertisements
// where the platform has none), the stand-alone rewarded video, and the placeholder layer.
class AdsServicesLayout {
public:
    static void Build(engine::Node& services);
};
