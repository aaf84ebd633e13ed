#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

// How a buff pack's counter behaves: Stack shows the player's shield count, Time counts down
// seconds left.
enum class TypeBuff : std::int32_t { Stack = 0, Time = 1 };

inline std::optional<TypeBuff> ParseTypeBuff(std::string_view name) {
    if (name == "Stack") return TypeBuff::Stack;
    if (name == "Time") return TypeBuff::Time;
    return std::nullopt;
}

}  // namespace vorna
