#pragma once

#include "platform/engine/component.h"

namespace engine {

// A component that takes part in the trigger overlaps the physics step looks for once a frame.
class TriggerArea : public Component {
public:
    virtual bool Touches(const TriggerArea& other) const = 0;
};

}  // namespace engine
