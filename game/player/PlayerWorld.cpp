/*
 * Resolves the world that player code works against: an installed one first, otherwise the game's
 * own.
 */
#include "game/player/PlayerWorld.h"

#include "engine/WorldObject.h"
#include "engine/WorldSlot.h"
#include "game/player/GameManagerWorld.h"

namespace vorna {

namespace {
WorldSlot<PlayerWorld*> installed;
WorldObject<GameManagerWorld> game;
}  // namespace

PlayerWorld& PlayerWorld::Current() {
    if (installed) return *installed;
    return *game;
}

// Only the pointer is stored, so `world` must outlive its installation; null restores the
// fallback.
void PlayerWorld::Install(PlayerWorld* world) {
    installed = world;
}

}  // namespace vorna
