#pragma once

#include "platform/engine/node.h"

// The small "Not saved" pill just below the wallet's row, over every screen, shown by the cloud
// save while the stored record is behind the one being played.
class NotSavedMarkerLayout {
public:
    static void Build(engine::Node& root);
};
