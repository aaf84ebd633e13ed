#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/core/FiredObject.h"

namespace vorna {

class Collider;
class PlayerController;

// A thrown object (tagged "Throwed"): waits to be thrown, flies along an arc onto its target
// tile, and goes back to the pool after landing or once the player has passed it. Aimed at the
// player (TargetTag "Player") the player's contact handling wounds it; aimed at enemies
// (TargetTag "Enemy") it strikes the enemies it touches on its way.
class FiredObjectController : public Behaviour {
public:
    static constexpr float DistancePool = 12.0f;
    /// Height above a struck enemy at which the blood effect appears.
    static constexpr float PosYEfx = 0.5f;

    /// "Player", "Enemy", or empty until a thrower sets it.
    std::string TargetTag;
    /// Spin in degrees per second about its own right axis.
    std::int32_t RotateSpeed = 0;
    /// Target tile: lane, row.
    std::array<std::int32_t, 2> LocalTarget{0, 0};
    /// Flight time in seconds.
    float TimeMove = 0.6f;
    /// Arc height in world units.
    float MaxHeight = 2.0f;
    BreakEffect breakEffect = BreakEffect::Non;
    /// Set by the thrower once every other throw field is set; the flight starts then.
    bool IsFree = false;
    Ref<PlayerController> playerController;
    Collider* colliderUnit = nullptr;

    /// Throws the object: sets the throw fields, IsFree last.
    void Throw(std::string targetTag, std::array<std::int32_t, 2> target, float timeMove, float maxHeight,
               std::int32_t rotateSpeed);
    /// Landed or pooled; true from the landing until it is handed out again.
    bool HasLanded() const { return landed; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine MoveCurve();
    Routine ActiveCollider();
    Routine SelfDestroy();
    void StrikeEnemy(GameObject& other);

    bool landed = false;
};

}  // namespace vorna
