#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

// The effect a chasing enemy or a spirit leaves when it dissolves; the name is its pool type.
enum class SpiritDeathEffect : std::int32_t { FireEffect = 0, HellEffect = 1 };

inline std::string_view SpiritDeathEffectName(SpiritDeathEffect e) {
    return e == SpiritDeathEffect::FireEffect ? "FireEffect" : "HellEffect";
}

inline std::optional<SpiritDeathEffect> ParseSpiritDeathEffect(std::string_view name) {
    if (name == "FireEffect") return SpiritDeathEffect::FireEffect;
    if (name == "HellEffect") return SpiritDeathEffect::HellEffect;
    return std::nullopt;
}

}  // namespace vorna
