#pragma once

#include <functional>
#include <utility>

namespace engine {

// One handler's place on a channel, ended when the subscription goes: a component keeps it as a
// member, so a channel never calls into a component that no longer exists.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    ~Subscription() { End(); }
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            End();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void End()
    {
        if (end_) std::exchange(end_, nullptr)();
    }

private:
    std::function<void()> end_;
};

}  // namespace engine
