#pragma once
#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace vorna {

// The skills screen's camera on the character model: on a landscape screen it stands further
// right, so the model turns in the left column instead of over the tree.
class StageCamera : public Behaviour {
public:
    Vec3 portrait{}, wide{};
    void Update() override;
};

}  // namespace vorna
