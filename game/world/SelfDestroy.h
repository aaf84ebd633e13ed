#pragma once
#include "engine/Behaviour.h"

namespace vorna {

// A short-lived effect: each time it is handed out it goes back to the pool after timeDestroy
// seconds of game time (it waits while the game is frozen).
class SelfDestroy : public Behaviour {
public:
    float timeDestroy = 0.5f;

    void OnEnable() override;

private:
    Routine ReturnLater();
};

}  // namespace vorna
