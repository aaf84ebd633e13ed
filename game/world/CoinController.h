#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class PlayerController;

// A coin ("Coin", tagged "Gold"): spins, and goes back to the pool once the player has passed it.
// The player collects it on contact.
class CoinController : public Behaviour {
public:
    static constexpr float DistancePool = 12.0f;
    /// Degrees the coin turns about its up axis each frame.
    static constexpr float SpinPerFrame = 4.0f;

    Ref<PlayerController> playerController;
    /// Set by GoUp: the coin is leaving and no longer returns by distance.
    bool stop = false;

    void Start() override;
    void OnEnable() override;
    /// Lifts the coin 10 units over 0.5 s, then hands it back to the pool.
    void GoUp();

private:
    Routine SpinRoutine();
    Routine ReturnRoutine();
    Routine GoUpRoutine();
};

}  // namespace vorna
