#include "game/player/PlayerWorld.h"

#include "game/player/GameManagerWorld.h"
#include "engine/WorldSlot.h"
#include "engine/WorldObject.h"

namespace vorna {

namespace {
WorldSlot<PlayerWorld*> installed;
WorldObject<GameManagerWorld> game;
}

PlayerWorld& PlayerWorld::Current() {
    if (installed) return *installed;
    return *game;
}

void PlayerWorld::Install(PlayerWorld* world) {
    installed = world;
}

}  // namespace vorna
