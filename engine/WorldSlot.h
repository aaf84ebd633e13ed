#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/World.h"

namespace vorna {

// A single instance or a static flag, one per world: it reads and writes the current world's
// slot, so `Instance = this`, `Instance->Start()` and `if (Instance == this)` act on the
// simulation being stepped. Declared `static inline` at class or namespace scope.
template <class T>
class WorldSlot {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::uint64_t),
                  "a slot holds a pointer, a flag or a number");

public:
    WorldSlot() : index_(World::AddValueSlot(0, kCarried)) {}
    explicit WorldSlot(T initial) : index_(World::AddValueSlot(Bits(initial), kCarried)) {}
    WorldSlot(const WorldSlot&) = delete;
    WorldSlot& operator=(const WorldSlot&) = delete;

    /// The current world's value.
    T Get() const {
        T v;
        std::memcpy(&v, &World::Current().Value(index_), sizeof(T));
        return v;
    }
    operator T() const { return Get(); }
    T operator->() const requires std::is_pointer_v<T> { return Get(); }
    WorldSlot& operator=(T v) {
        std::memcpy(&World::Current().Value(index_), &v, sizeof(T));
        return *this;
    }
    WorldSlot& operator+=(T d) requires std::is_arithmetic_v<T> { return *this = T(Get() + d); }
    WorldSlot& operator++() requires std::is_integral_v<T> { return *this += T(1); }
    T operator++(int) requires std::is_integral_v<T> {
        const T before = Get();
        *this = T(before + 1);
        return before;
    }

private:
    // A flag or number goes with a world's start; an instance or a service belongs to its objects.
    static constexpr bool kCarried = !std::is_pointer_v<T>;
    static std::uint64_t Bits(T v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof(T));
        return bits;
    }
    int index_;
};

}  // namespace vorna
