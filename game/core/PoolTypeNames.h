#pragma once
// The enumerations whose values name pool types: each value's text is the name under which the
// object pool files that kind. The map lists of the scene data hold these texts.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/TypeEnemy.h"

namespace vorna {

enum class NormalEnemyName : std::int32_t {
    Rof1_Enemy = 0,
    Rof2_Enemy,
    Rof3_Enemy,
    Rof4_Enemy,
    Rof5_Enemy,
    Zombie1,
    Zombie2,
    Zombie3,
    Lizard1,
    Snake
};
enum class DangerEnemyName : std::int32_t { RangeEnemy = 0, Zombie4Range, LizardRange };
enum class GroundName : std::int32_t { LanceGround = 0, Lance, Pit, ThornyPit, SandyPit, DeathPit };
enum class summonName : std::int32_t { HeadStone = 0, Temple };
// None marks an empty draw and is never asked of the pool.
enum class PowerUp : std::int32_t {
    None = 0,
    HealthPower,
    ManaPower,
    CoinPower,
    ShieldPower,
    SlowBleedPower
};
enum class MapName : std::int32_t { None = 0, Forest, Desert, Wood, Cemetery };

// The texts of each enumeration, indexed by value.
template <class E>
struct PoolTypeTexts;
template <>
struct PoolTypeTexts<NormalEnemyName> {
    static constexpr std::array<std::string_view, 10> texts{
        "Rof1_Enemy", "Rof2_Enemy", "Rof3_Enemy", "Rof4_Enemy", "Rof5_Enemy",
        "Zombie1",    "Zombie2",    "Zombie3",    "Lizard1",    "Snake"};
};
template <>
struct PoolTypeTexts<DangerEnemyName> {
    static constexpr std::array<std::string_view, 3> texts{"RangeEnemy", "Zombie4Range", "LizardRange"};
};
template <>
struct PoolTypeTexts<GroundName> {
    static constexpr std::array<std::string_view, 6> texts{"LanceGround", "Lance",    "Pit",
                                                           "ThornyPit",   "SandyPit", "DeathPit"};
};
template <>
struct PoolTypeTexts<summonName> {
    static constexpr std::array<std::string_view, 2> texts{"HeadStone", "Temple"};
};
template <>
struct PoolTypeTexts<PowerUp> {
    static constexpr std::array<std::string_view, 6> texts{"None",      "HealthPower", "ManaPower",
                                                           "CoinPower", "ShieldPower", "SlowBleedPower"};
};
template <>
struct PoolTypeTexts<MapName> {
    static constexpr std::array<std::string_view, 5> texts{"None", "Forest", "Desert", "Wood", "Cemetery"};
};

/// The text of a value (the pool type name); empty for a value outside the enumeration.
template <class E>
constexpr std::string_view PoolTypeName(E value) {
    const auto i = std::size_t(std::int32_t(value));
    return i < PoolTypeTexts<E>::texts.size() ? PoolTypeTexts<E>::texts[i] : std::string_view{};
}

/// The value whose text is `name` (exact, case-sensitive), or nothing.
template <class E>
constexpr std::optional<E> ParsePoolTypeName(std::string_view name) {
    for (std::size_t i = 0; i < PoolTypeTexts<E>::texts.size(); ++i)
        if (PoolTypeTexts<E>::texts[i] == name) return E(std::int32_t(i));
    return std::nullopt;
}

inline std::string_view MapNameText(MapName m) {
    return PoolTypeName(m);
}
inline std::string_view PowerUpName(PowerUp p) {
    return PoolTypeName(p);
}

}  // namespace vorna
