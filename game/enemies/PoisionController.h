#pragma once
#include "game/world/FixedObjectController.h"

namespace vorna {

// A poison cloud: touched by the player it makes the hit points drain faster for a while, then
// goes back to the pool. Passed untouched it is returned like any fixed object.
class PoisionController : public FixedObjectController {
public:
    /// Seconds the poison lasts.
    float timeAffect = 4.0f;
    /// The player's BleedIndex while poisoned.
    float affectIndex = 2.0f;

    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine PoisonRoutine();
};

}  // namespace vorna
