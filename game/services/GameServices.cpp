/*
 * Hands out the installed service, or the local one while the slot is empty; the slot holds a bare
 * pointer, so an installed service must outlive its use.
 */
#include "game/services/GameServices.h"

#include "engine/WorldObject.h"
#include "engine/WorldSlot.h"
#include "game/services/LocalGameServices.h"

namespace vorna {
namespace {
WorldSlot<GameServices*> installed;
WorldObject<LocalGameServices> local;
}  // namespace

GameServices& GameServices::Current() {
    if (installed) return *installed;
    return *local;
}

void GameServices::Install(GameServices* service) {
    installed = service;
}

}  // namespace vorna
