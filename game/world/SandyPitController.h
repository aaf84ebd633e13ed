#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class PlayerController;

// A pit that pulls the player down for timeKill seconds unless the player hops away.
class SandyPitController : public Behaviour {
public:
    static constexpr float DistancePool = 12.0f;

    float timeKill = 1.5f;
    Ref<PlayerController> playerController;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine ReturnRoutine();
};

}  // namespace vorna
