#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Assert.h"

namespace vorna {

using EventToken = std::uint32_t;

// A multicast event. Handlers run in subscription order. Subscribing or unsubscribing during a
// raise is safe: a handler removed during the raise is not called after its removal, and one
// added during the raise is first called by the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; the token removes it again.
    EventToken Subscribe(Handler handler) {
        VORNA_ASSERT(handler, "subscribing an empty handler");
        EventToken token = nextToken_++;
        if (nextToken_ == 0) nextToken_ = 1;
        (raising_ ? pending_ : slots_).push_back({token, std::move(handler)});
        return token;
    }
    /// Removes the handler of `token`; unknown or zero tokens are ignored.
    void Unsubscribe(EventToken token) {
        if (token == 0) return;
        for (Slot& s : slots_)
            if (s.token == token) {
                s.token = 0;
                removed_ = true;
            }
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->token == token) {
                pending_.erase(it);
                break;
            }
        if (!raising_) Compact();
    }
    /// Calls every handler with the arguments.
    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (slots_[i].token != 0) slots_[i].handler(args...);
        if (--raising_ == 0) {
            Compact();
            for (Slot& s : pending_) slots_.push_back(std::move(s));
            pending_.clear();
        }
    }
    bool HasSubscribers() const {
        for (const Slot& s : slots_)
            if (s.token) return true;
        return !pending_.empty();
    }
    std::size_t SubscriberCount() const {
        std::size_t n = pending_.size();
        for (const Slot& s : slots_) n += s.token ? 1 : 0;
        return n;
    }
    /// Removes every handler.
    void Clear() {
        for (Slot& s : slots_) s.token = 0;
        removed_ = true;
        pending_.clear();
        if (!raising_) Compact();
    }

private:
    struct Slot {
        EventToken token;
        Handler handler;
    };
    void Compact() {
        if (!removed_) return;
        std::erase_if(slots_, [](const Slot& s) { return s.token == 0; });
        removed_ = false;
    }
    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    int raising_ = 0;
    bool removed_ = false;
    EventToken nextToken_ = 1;
};

}  // namespace vorna
