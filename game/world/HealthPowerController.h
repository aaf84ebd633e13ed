#pragma once
#include "game/world/CollectObjectController.h"

namespace vorna {

// The health power-up: fills the player's hit points at once.
class HealthPowerController : public CollectObjectController {
public:
    HealthPowerController();
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vorna
