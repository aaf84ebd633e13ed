#pragma once
#include <cstdint>

#include "game/world/CollectObjectController.h"

namespace vorna {

// The coin power-up: each coin collected counts multIndex times for timeActive seconds, shown
// as a "CoinBuff" time pack.
class CoinPowerController : public CollectObjectController {
public:
    float timeActive = 10.0f;
    std::int32_t multIndex = 2;

    CoinPowerController();
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Spell();
};

}  // namespace vorna
