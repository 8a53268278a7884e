/*
 * Ties coroutines to the behaviour that starts them: its address is the owner key under which the
 * current scene's routine runner starts, counts and stops them.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace engine {

Behaviour::~Behaviour()
{
    // Routines filed under this address must stop before it becomes invalid; with no current scene
    // there is no runner to ask.
    if (Scene::HasCurrent()) Scene::Current().Routines().StopOwner(this);
}

void Behaviour::StartCoroutine(Routine routine)
{
    if (!node().IsShown()) {
        Log::Error("Coroutine couldn't be started because " + node().Name() + " is hidden");
        return;
    }
    Scene::Current().Routines().Start(std::move(routine), this);
}

void Behaviour::StopAllCoroutines() { Scene::Current().Routines().StopOwner(this); }

int Behaviour::RunningCoroutines() const { return Scene::Current().Routines().CountOwnedBy(this); }

}  // namespace engine
