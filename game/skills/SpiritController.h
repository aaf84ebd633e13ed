#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/skills/Spirit.h"

namespace vorna {

class PlayerController;

// A summoned spirit: hops `Step` rows forward on its own lane, hurting or killing the enemies it
// touches and clearing graves and poison, then leaves its death effect and goes back to the pool.
class SpiritController : public Behaviour {
public:
    /// Height of the blood effect above a killed enemy.
    static constexpr float PosYEfx = 0.5f;

    Ref<PlayerController> playerController;
    /// Duration of one hop, seconds.
    float timeJump = 0.5f;
    /// Arc height of a hop.
    float heightJump = 1.0f;
    SpiritDeathEffect deathEffect = SpiritDeathEffect::FireEffect;

    /// Hops still to make.
    std::int32_t Step() const { return step_; }
    void SetStep(std::int32_t s) { step_ = s; }

    /// Faces along the board and starts hopping (a spirit from the pool re-arms here).
    void OnEnable() override;
    /// Takes the player once.
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine MoveForward();
    void KillEnemy(GameObject& enemy);

    std::int32_t step_ = 0;
};

}  // namespace vorna
