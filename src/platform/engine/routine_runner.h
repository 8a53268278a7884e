#pragma once

#include <memory>
#include <vector>

#include "platform/engine/routine.h"

namespace engine {

// Runs routines and tasks on the game thread. A routine runs its first step at once when it
// is started, and each later step when what it waits for is ready.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // owner is the behaviour the routine belongs to, or nullptr for a task.
    void Start(Routine routine, const void* owner);
    // Abandons the owner's routines; one that is running now stops at its next wait.
    void StopOwner(const void* owner);
    void RunPhase(WaitPhase phase);

    int Count() const;
    int CountOwnedBy(const void* owner) const;

private:
    struct Entry {
        Routine::Handle handle;
        const void* owner = nullptr;
        bool running = false;
        bool finished = false;
    };

    void Step(Entry& entry);
    void Finish(Entry& entry);
    void RemoveFinished();

    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

}  // namespace engine
