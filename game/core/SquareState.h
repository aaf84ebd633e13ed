/*
 * Gives each content of a lane a fixed 32-bit number and a text name.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace vorna {

// What one lane of a generated row holds.
enum class SquareState : std::int32_t { Non = 0, Alive = 1, Death = 2, Weaken = 3, Collected = 4 };

inline std::string_view SquareStateName(SquareState s) {
    switch (s) {
        case SquareState::Non:
            return "Non";
        case SquareState::Alive:
            return "Alive";
        case SquareState::Death:
            return "Death";
        case SquareState::Weaken:
            return "Weaken";
        case SquareState::Collected:
            return "Collected";
    }
    // Reached only by a number outside the enumerators, such as a cast 7, which reads as "Non".
    return "Non";
}

}  // namespace vorna
