#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/async_op.h"
#include "platform/engine/game_time.h"

namespace engine {

// Things a routine can wait for.
struct WaitForSeconds {
    float seconds;
};
struct Delay {  // milliseconds of game time, for tasks
    int milliseconds;
};
struct NextFrame {};
struct EndOfFrame {};

enum class WaitPhase { Frame, EndOfFrame };

// A C++20 coroutine run by the scene's routine runner. A routine started from a behaviour
// belongs to it and is abandoned when its node is hidden; a task belongs to nobody.
class Routine {
public:
    struct promise_type {
        std::function<bool()> ready;
        WaitPhase phase = WaitPhase::Frame;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(Delay wait);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);

        template <class T>
        auto await_transform(const AsyncHandle<T>& op);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Same machinery, different owner: tasks are not bound to a node.
using Task = Routine;

template <class T>
auto Routine::promise_type::await_transform(const AsyncHandle<T>& op)
{
    struct Awaiter {
        AsyncHandle<T> op;
        promise_type* promise;
        bool await_ready() const { return op->IsDone(); }
        void await_suspend(std::coroutine_handle<>)
        {
            promise->phase = WaitPhase::Frame;
            promise->ready = [op = op] { return op->IsDone(); };
        }
        T await_resume() const { return op->Result(); }
    };
    return Awaiter{op, this};
}

}  // namespace engine
