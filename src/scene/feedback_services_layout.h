#pragma once

#include "data/player_data.h"
#include "platform/engine/node.h"

// Service objects of the scene: the sound service and the toast service, each a behaviour on its own node.
class FeedbackServicesLayout {
public:
    static void Build(engine::Node& services);
};
