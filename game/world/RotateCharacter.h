#pragma once
#include "engine/Behaviour.h"

namespace vorna {

// Turns the character model slowly on the skill upgrade screen; elsewhere it stands still.
class RotateCharacter : public Behaviour {
public:
    /// Degrees per second about the object's own up axis.
    static constexpr float kSpeed = 45.0f;

    void Start() override;

private:
    Routine Turn();
};

}  // namespace vorna
