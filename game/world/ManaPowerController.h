#pragma once
#include "game/world/CollectObjectController.h"

namespace vorna {

// The mana power-up: fills the player's mana at once.
class ManaPowerController : public CollectObjectController {
public:
    ManaPowerController();
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vorna
