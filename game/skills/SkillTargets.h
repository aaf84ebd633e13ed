#pragma once
#include <array>
#include <cstdint>

#include "engine/Vec3.h"

namespace vorna {

class GameObject;

// The aim of the skills that shoot at enemies: the oldest enemy still listed by the game manager.
class SkillTargets {
public:
    /// True when the game manager lists an enemy.
    static bool HasEnemy();
    /// The oldest listed enemy; one that a shot will kill (1 hit point or less) leaves the list,
    /// so the next shot picks the next one. nullptr when none is listed.
    static GameObject* TakeAim();
    /// Lane and row of a world position (truncated toward zero).
    static std::array<std::int32_t, 2> Grid(Vec3 p) {
        return {std::int32_t((p.x + 3) / 3), std::int32_t(p.z / 3)};
    }
};

}  // namespace vorna
