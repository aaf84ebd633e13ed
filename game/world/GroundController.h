#pragma once
#include "game/world/FixedObjectController.h"

namespace vorna {

// A trap ground without a behaviour of its own: returns by distance and lowers CountGround.
class GroundController : public FixedObjectController {
public:
    void IndividualAction() override;
};

}  // namespace vorna
