/*
 * Keeps one installed service pointer and falls back to the shared default while it is null, so
 * Current needs no setup.
 */
#include "game/player/CharacterSelection.h"

#include "game/player/DefaultCharacterSelection.h"

namespace vorna {

namespace {
CharacterSelection* installed = nullptr;
}

CharacterSelection& CharacterSelection::Current() {
    if (installed) return *installed;
    return DefaultCharacterSelection::Shared();
}

void CharacterSelection::Install(CharacterSelection* service) {
    installed = service;
}

}  // namespace vorna
