#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

// Kind of enemy, reported with each kill and counted by the kill quests.
enum class TypeEnemy : std::int32_t { None = 0, Melee = 1, Ranger = 2 };

inline std::string_view TypeEnemyName(TypeEnemy t) {
    switch (t) {
        case TypeEnemy::None:
            return "None";
        case TypeEnemy::Melee:
            return "Melee";
        case TypeEnemy::Ranger:
            return "Ranger";
    }
    return "None";
}

inline std::optional<TypeEnemy> ParseTypeEnemy(std::string_view name) {
    if (name == "None") return TypeEnemy::None;
    if (name == "Melee") return TypeEnemy::Melee;
    if (name == "Ranger") return TypeEnemy::Ranger;
    return std::nullopt;
}

}  // namespace vorna
