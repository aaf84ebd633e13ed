#pragma once
#include "game/core/SpiritDeathEffect.h"
#include "game/enemies/EnemyController.h"

namespace vorna {

// A short-lived enemy that runs straight ahead for timeLife seconds, then dissolves into its
// effect. It is not counted in CountEnemy nor listed in EnemyList.
class ChaseEnemyController : public EnemyController {
public:
    float timeLife = 1.5f;
    float speedChase = 3.0f;
    /// Also keep turning toward the player while running.
    bool isChase = false;
    SpiritDeathEffect deathEffect = SpiritDeathEffect::HellEffect;

    void OnEnable() override;

protected:
    Routine MoveToWard();
};

}  // namespace vorna
