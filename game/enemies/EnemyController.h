#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/core/TypeEnemy.h"

namespace vorna {

class Collider;
class PlayerController;

// Base of every enemy (tagged "Enemy"): holds what a kill pays, turns toward the approaching
// player, tumbles away when killed and goes back to the pool when dead or passed. Every exit
// lowers the game manager's CountEnemy and leaves its EnemyList.
class EnemyController : public Behaviour {
public:
    static constexpr float DistancePool = 12.0f;
    /// The enemy turns toward a player less than this far short of its row.
    static constexpr float LookDistance = 9.0f;
    static constexpr float DeathTime = 0.5f;
    static constexpr float DeathSpin = 125.0f;  // degrees per second of the tumble
    static constexpr float DeathSpeed = 9.0f;   // units per second away from the player

    TypeEnemy typeEnemy = TypeEnemy::Melee;
    /// Blows the enemy takes: a blow at 2 or more lowers it by one, a blow at 1 kills. Not restored
    /// when the enemy is reused.
    std::int32_t HealthPoint = 1;
    /// Hit points the player gains for the kill.
    std::int32_t HPRegen = 20;
    /// Experience the kill pays (before the player's bonus).
    std::int32_t XP = 1;
    Ref<PlayerController> playerController;
    Collider* colliderBody = nullptr;
    /// Set by a killing blow; the death routine takes over.
    bool IsDie = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

protected:
    Routine LookPlayer();
    Routine DieAction();
    /// Turns about the vertical axis to face the player.
    void FacePlayer();
};

}  // namespace vorna
