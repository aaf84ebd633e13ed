/*
 * Hands out the installed service or, while there is none, a local one created on first need and
 * then kept.
 */
#include "game/services/GameServices.h"

#include "game/services/LocalGameServices.h"

namespace vorna {
namespace {
GameServices* installed = nullptr;
}

GameServices& GameServices::Current() {
    if (installed) return *installed;
    static LocalGameServices local;
    return local;
}

void GameServices::Install(GameServices* service) {
    installed = service;
}

}  // namespace vorna
