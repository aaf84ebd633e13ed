/*
 * Swaps the base's CountPower step for CountGround, leaving the distance return as inherited.
 */
#include "game/world/GroundController.h"

#include "game/world/BoardAccess.h"

namespace vorna {

void GroundController::IndividualAction() {
    BoardAccess::LowerCountGround();
}

}  // namespace vorna
