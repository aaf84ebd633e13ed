#pragma once
#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace vorna {

// The skills screen's camera on the character model: on a landscape screen it stands further
// right, so the model turns in the left column instead of over the tree, whatever the width.
class StageCamera : public Behaviour {
public:
    /// Where it stands on a portrait screen, and on a 16:9 landscape one.
    Vec3 portrait{}, wide{};
    /// The left column's middle, from the screen's left edge, in screen heights (the column is
    /// hung from that edge, so a wider screen moves it away from the model's middle).
    float columnCentre = 0.4f;
    void Update() override;
};

}  // namespace vorna
