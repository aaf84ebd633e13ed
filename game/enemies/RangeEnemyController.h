#pragma once
#include <cstdint>

#include "engine/Vec3.h"
#include "game/core/AnimatorRef.h"
#include "game/core/FiredObject.h"
#include "game/enemies/EnemyController.h"

namespace vorna {

class GameObject;

// An enemy that, while the player approaches, keeps lobbing projectiles at random tiles of the
// three rows in front of it: it marks the tile, takes a projectile into its hand, then throws it.
class RangeEnemyController : public EnemyController {
public:
    /// Rows in front of the enemy that it aims at.
    static constexpr int kRowsAimed = 3;

    /// Offset from the enemy's position at which the projectile is held before the throw.
    Vec3 LocalPosHazard{0, 0, 0};
    /// Seconds from choosing a target to the throw.
    float timeFireDelay = 3.0f;
    /// Flight time of its projectiles.
    float timeMoveHazard = 0.6f;
    /// Arc height of its projectiles.
    float maxHeight = 2.0f;
    FiredObject fireObject = FiredObject::Arrow;
    /// Spin of its projectiles in degrees per second.
    std::int32_t rotateSpeedObject = 200;
    /// Parameter "IsFire" (0 or 1) is set while it throws.
    AnimatorRef ani;

    void Awake() override;
    void OnEnable() override;

private:
    Routine FireHazardObject();
    void SetFire(bool on);
};

}  // namespace vorna
