#pragma once
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "game/core/PoolTypeNames.h"
#include "game/world/FixedObjectController.h"

namespace vorna {

// Base of every power-up (tagged "PowerUp"): a fixed object that spins, knows its PowerUp kind
// (the player reports it on contact) and finds the heads-up panel that shows buff icons.
class CollectObjectController : public FixedObjectController {
public:
    PowerUp typePower = PowerUp::None;
    /// Sprite name of the icon shown in the buff panel while the effect lasts.
    std::string powerIcon;
    /// Spin in degrees per second.
    std::int32_t speedRotate = 100;
    /// The panel tagged "BuffPanel", found at start-up.
    Ref<GameObject> BuffPanel;

    void LoadFunction() override;
    void OnEnable() override;

protected:
    Routine SpinRoutine();
};

}  // namespace vorna
