#include "game/services/GameServices.h"

#include "game/services/LocalGameServices.h"
#include "engine/WorldSlot.h"
#include "engine/WorldObject.h"

namespace vorna {
namespace {
WorldSlot<GameServices*> installed;
WorldObject<LocalGameServices> local;
}

GameServices& GameServices::Current() {
    if (installed) return *installed;
    return *local;
}

void GameServices::Install(GameServices* service) {
    installed = service;
}

}  // namespace vorna
