#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class MeshRenderer;
class PlayerController;

// A floor tile ("SquareGround"): takes its shade from the material set current when it was laid,
// and goes back to the pool once the player is more than DistancePool units past it.
class SquareGroundController : public Behaviour {
public:
    static constexpr float DistancePool = 12.0f;

    Ref<PlayerController> playerController;
    MeshRenderer* meshUnit = nullptr;
    /// Shade within the set, 0 light or 1 dark; written by the row generator after it lays the tile.
    std::int32_t Index = 0;
    /// Which set the tile took when it was last laid (true: the second set).
    bool ToggleColor = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Routine ShadeRoutine();
    Routine ReturnRoutine();
};

}  // namespace vorna
