#pragma once
#include "game/world/CollectObjectController.h"

namespace vorna {

// The shield power-up: one more shield for the player, shown as a "Shield" stack pack.
class ShieldPowerController : public CollectObjectController {
public:
    ShieldPowerController();
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vorna
