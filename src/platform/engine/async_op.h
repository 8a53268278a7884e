#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// The result of background work (an HTTP request, a download) that is delivered on the
// game thread. Routines can `co_await` a handle; other code can read it or add a callback.
template <class T>
class AsyncOp {
public:
    bool IsDone() const { return result_.has_value(); }
    const T& Result() const { return *result_; }

    // Called once, on the game thread, by the backend that did the work.
    void Complete(T value)
    {
        if (result_) return;
        result_ = std::move(value);
        auto callbacks = std::move(callbacks_);
        for (auto& callback : callbacks) callback(*result_);
    }

    // Runs at once when already done, else when the work completes.
    void OnComplete(std::function<void(const T&)> callback)
    {
        if (result_) {
            callback(*result_);
            return;
        }
        callbacks_.push_back(std::move(callback));
    }

private:
    std::optional<T> result_;
    std::vector<std::function<void(const T&)>> callbacks_;
};

template <class T>
using AsyncHandle = std::shared_ptr<AsyncOp<T>>;

template <class T>
AsyncHandle<T> MakeAsync()
{
    return std::make_shared<AsyncOp<T>>();
}

template <class T>
AsyncHandle<T> MakeCompleted(T value)
{
    auto op = MakeAsync<T>();
    op->Complete(std::move(value));
    return op;
}

}  // namespace engine
