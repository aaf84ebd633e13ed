#pragma once
#include <cstddef>
#include <utility>

#include "engine/World.h"

namespace vorna {

// An object of which each world has its own, made on first use there and ended with the world
// (a default service, a list of open panels, the handlers of a static event).
template <class T>
class WorldObject {
public:
    WorldObject() : index_(World::AddObjectSlot()) {}
    WorldObject(const WorldObject&) = delete;
    WorldObject& operator=(const WorldObject&) = delete;

    /// The current world's object, made now if it has none yet.
    T& Get() const {
        World& w = World::Current();
        if (void* p = w.Peek(index_)) [[likely]]
            return *static_cast<T*>(p);
        T* made = new T();
        w.Keep(index_, made, [](void* p) { delete static_cast<T*>(p); });
        return *made;
    }
    /// The current world's object, or null when none was made there (nothing is made).
    T* Peek() const { return static_cast<T*>(World::Current().Peek(index_)); }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    /// For a hook (a std::function): set it, test it, call it.
    template <class U>
    WorldObject& operator=(U&& value) {
        Get() = std::forward<U>(value);
        return *this;
    }
    explicit operator bool() const {
        const T* p = Peek();
        return p && bool(*p);
    }
    bool operator==(std::nullptr_t) const { return !bool(*this); }
    template <class... A>
    decltype(auto) operator()(A&&... args) const {
        return Get()(std::forward<A>(args)...);
    }

private:
    int index_;
};

}  // namespace vorna
