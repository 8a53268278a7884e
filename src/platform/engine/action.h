#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/subscription.h"

namespace engine {

// A channel of handlers without result: subscribing appends, unsubscribing removes, raising
// calls each handler in order. Raising a channel nobody listens to does nothing.
template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler handler)
    {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    // Subscribes for as long as the returned subscription lives.
    [[nodiscard]] Subscription Connect(Handler handler)
    {
        Token token = Subscribe(std::move(handler));
        return Subscription([this, token] { Unsubscribe(token); });
    }
    void Unsubscribe(Token token)
    {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise(Args... args) const
    {
        auto handlers = handlers_;  // a handler may subscribe or unsubscribe
        for (auto& entry : handlers) entry.second(args...);
    }
    bool Empty() const { return handlers_.empty(); }
    int Count() const { return static_cast<int>(handlers_.size()); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace engine
