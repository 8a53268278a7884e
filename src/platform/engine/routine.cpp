/*
 * Turns each awaited wait into a phase and a ready test on the promise, then suspends; the routine
 * goes on when its handle is resumed. A Routine owns its coroutine frame until it is moved from or
 * released.
 */
#include "platform/engine/routine.h"

namespace engine {
namespace {

std::function<bool()> AfterTime(double seconds)
{
    // The deadline is fixed when the wait begins; the test's 1e-9 tolerance keeps rounding in the
    // summed clock from costing an extra frame.
    double wake = GameTime::Now() + seconds;
    long startFrame = GameTime::FrameCount();
    // A wait always lasts at least until the next frame, even a wait of zero.
    return [wake, startFrame] { return GameTime::FrameCount() > startFrame && GameTime::Now() >= wake - 1e-9; };
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait)
{
    phase = WaitPhase::Frame;
    ready = AfterTime(wait.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Delay wait)
{
    phase = WaitPhase::Frame;
    ready = AfterTime(wait.milliseconds / 1000.0);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    phase = WaitPhase::Frame;
    long startFrame = GameTime::FrameCount();
    ready = [startFrame] { return GameTime::FrameCount() > startFrame; };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame)
{
    phase = WaitPhase::EndOfFrame;
    // Nothing to test: the phase alone says when to resume.
    ready = [] { return true; };
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        // The frame held so far would leak if its handle were just overwritten.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

}  // namespace engine
