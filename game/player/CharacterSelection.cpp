/*
 * Gives callers the installed character service, or the shared default while none is set; Install
 * keeps just the pointer it is given.
 */
#include "game/player/CharacterSelection.h"

#include "engine/WorldSlot.h"
#include "game/player/DefaultCharacterSelection.h"

namespace vorna {

namespace {
WorldSlot<CharacterSelection*> installed;
}

CharacterSelection& CharacterSelection::Current() {
    if (installed) return *installed;
    return DefaultCharacterSelection::Shared();
}

void CharacterSelection::Install(CharacterSelection* service) {
    installed = service;
}

}  // namespace vorna
