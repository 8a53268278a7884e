#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {

// A game behaviour: a component that can run routines. Its routines are abandoned when its
// node is hidden or destroyed.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
    Behaviour& operator=(const Behaviour&) = default;
    ~Behaviour() override;

    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    int RunningCoroutines() const;
};

}  // namespace engine
