#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/SpiritDeathEffect.h"

namespace vorna {

// The summoned spirits; the name is the pool type of the spirit object.
enum class Spirit : std::int32_t { FireSpirit = 0, DogSpirit = 1 };

inline std::string_view SpiritName(Spirit s) {
    return s == Spirit::DogSpirit ? "DogSpirit" : "FireSpirit";
}

inline std::optional<Spirit> ParseSpirit(std::string_view name) {
    if (name == "FireSpirit") return Spirit::FireSpirit;
    if (name == "DogSpirit") return Spirit::DogSpirit;
    return std::nullopt;
}

}  // namespace vorna
