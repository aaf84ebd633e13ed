#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

// Kinds of thrown object; each name is the pool type of its template.
enum class FiredObject : std::int32_t {
    Arrow = 0,
    Claw,
    Skull,
    Stick,
    ShockWave,
    Scythe,
    Punch,
    Shuriken,
    Rocket,
    Bullet,
    MagicSphere
};

// What a thrown object leaves where it lands; Non leaves nothing, the others name pool types.
enum class BreakEffect : std::int32_t { Non = 0, SkullBreak, RocketBlast };

inline constexpr std::array<std::string_view, 11> kFiredObjectNames{
    "Arrow", "Claw",     "Skull",  "Stick",  "ShockWave",  "Scythe",
    "Punch", "Shuriken", "Rocket", "Bullet", "MagicSphere"};
inline constexpr std::array<std::string_view, 3> kBreakEffectNames{"Non", "SkullBreak", "RocketBlast"};

inline std::string_view FiredObjectName(FiredObject f) {
    const auto i = std::size_t(std::int32_t(f));
    return i < kFiredObjectNames.size() ? kFiredObjectNames[i] : std::string_view{};
}
inline std::optional<FiredObject> ParseFiredObject(std::string_view name) {
    for (std::size_t i = 0; i < kFiredObjectNames.size(); ++i)
        if (kFiredObjectNames[i] == name) return FiredObject(std::int32_t(i));
    return std::nullopt;
}
inline std::string_view BreakEffectName(BreakEffect b) {
    const auto i = std::size_t(std::int32_t(b));
    return i < kBreakEffectNames.size() ? kBreakEffectNames[i] : std::string_view{};
}
inline std::optional<BreakEffect> ParseBreakEffect(std::string_view name) {
    for (std::size_t i = 0; i < kBreakEffectNames.size(); ++i)
        if (kBreakEffectNames[i] == name) return BreakEffect(std::int32_t(i));
    return std::nullopt;
}

}  // namespace vorna
