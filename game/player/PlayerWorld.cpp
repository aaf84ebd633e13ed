/*
 * Hands out the installed world, or else a single GameManagerWorld built the first time it is
 * needed.
 */
#include "game/player/PlayerWorld.h"

#include "game/player/GameManagerWorld.h"

namespace vorna {

namespace {
PlayerWorld* installed = nullptr;
}

PlayerWorld& PlayerWorld::Current() {
    if (installed) return *installed;
    static GameManagerWorld game;
    return game;
}

void PlayerWorld::Install(PlayerWorld* world) {
    installed = world;
}

}  // namespace vorna
