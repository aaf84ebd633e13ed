#pragma once
#include "game/world/CollectObjectController.h"

namespace vorna {

// The slow-bleed power-up: the hit points drain at slowIndex times the speed for timeActive
// seconds, shown as a "SlowBleed" time pack.
class SlowBleedPower : public CollectObjectController {
public:
    float timeActive = 10.0f;
    float slowIndex = 0.5f;

    SlowBleedPower();
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Spell();
};

}  // namespace vorna
