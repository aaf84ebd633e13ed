#pragma once
#include <cstddef>
#include <utility>

#include "engine/Event.h"
#include "engine/WorldObject.h"

namespace vorna {

// A static event whose handlers belong to the current world: a handler hears only the raises
// of the simulation it subscribed in. Raising an event nobody subscribed to in this world makes
// nothing, so a frame stays free of allocations.
template <class... Args>
class WorldEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    WorldEvent() = default;
    WorldEvent(const WorldEvent&) = delete;
    WorldEvent& operator=(const WorldEvent&) = delete;

    /// Adds a handler in the current world; the token removes it again.
    EventToken Subscribe(Handler handler) { return event_.Get().Subscribe(std::move(handler)); }
    void Unsubscribe(EventToken token) {
        if (Event<Args...>* e = event_.Peek()) e->Unsubscribe(token);
    }
    /// Calls the current world's handlers.
    void Raise(Args... args) {
        if (Event<Args...>* e = event_.Peek()) e->Raise(std::forward<Args>(args)...);
    }
    bool HasSubscribers() const { return SubscriberCount() > 0; }
    std::size_t SubscriberCount() const {
        const Event<Args...>* e = event_.Peek();
        return e ? e->SubscriberCount() : 0;
    }
    /// Removes the current world's handlers.
    void Clear() {
        if (Event<Args...>* e = event_.Peek()) e->Clear();
    }

private:
    WorldObject<Event<Args...>> event_;
};

}  // namespace vorna
