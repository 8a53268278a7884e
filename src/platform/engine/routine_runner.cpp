/*
 * Runs coroutines step by step: Start takes the handle over from the Routine and runs its first
 * step, RunPhase resumes those whose wait has come true, and both go through Step, which destroys
 * a coroutine that has ended. Entries are only marked as finished while a pass runs; depth_ counts
 * nested passes, and the outermost one erases them at its end.
 */
#include "platform/engine/routine_runner.h"

#include <algorithm>

#include "platform/engine/dispatch.h"

namespace engine {

RoutineRunner::~RoutineRunner()
{
    for (auto& entry : entries_) {
        if (entry->handle) entry->handle.destroy();
    }
}

void RoutineRunner::Start(Routine routine, const void* owner)
{
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    entries_.push_back(std::make_unique<Entry>(Entry{handle, owner}));
    Entry* entry = entries_.back().get();
    ++depth_;
    Step(*entry);
    --depth_;
    if (depth_ == 0) RemoveFinished();
}

void RoutineRunner::StopOwner(const void* owner)
{
    for (auto& entry : entries_) {
        if (entry->owner != owner || entry->finished) continue;
        entry->finished = true;
        // A routine that hides its own node finishes the step it is in.
        if (!entry->running) Finish(*entry);
    }
}

void RoutineRunner::RunPhase(WaitPhase phase)
{
    ++depth_;
    // Routines started during this pass land past count; Start has already run their first step.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.finished || entry.running) continue;
        auto& promise = entry.handle.promise();
        if (promise.phase != phase || !promise.ready || !promise.ready()) continue;
        Step(entry);
    }
    --depth_;
    if (depth_ == 0) RemoveFinished();
}

int RoutineRunner::Count() const
{
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->finished; }));
}

int RoutineRunner::CountOwnedBy(const void* owner) const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [owner](const auto& entry) {
        return !entry->finished && entry->owner == owner;
    }));
}

void RoutineRunner::Step(Entry& entry)
{
    auto& promise = entry.handle.promise();
    // Cleared before resuming, so a wait set by this step survives, and RunPhase skips a routine
    // that set none.
    promise.ready = nullptr;
    // While this is set StopOwner only marks the entry, so the promise can still be read after
    // resume.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (promise.error) {
        LogException(entry.owner ? "routine" : "task", promise.error);
        entry.finished = true;
    }
    if (entry.handle.done()) entry.finished = true;
    if (entry.finished) Finish(entry);
}

void RoutineRunner::Finish(Entry& entry)
{
    entry.finished = true;
    if (entry.handle) {
        entry.handle.destroy();
        // Emptied so the destructor doesn't destroy it a second time.
        entry.handle = {};
    }
}

void RoutineRunner::RemoveFinished()
{
    std::erase_if(entries_, [](const auto& entry) { return entry->finished && !entry->running; });
}

}  // namespace engine
