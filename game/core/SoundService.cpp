/*
 * Gives callers the installed sound service, falling back to the silent one while the pointer is
 * null, as after Install(nullptr).
 */
#include "game/core/SoundService.h"
#include "engine/WorldObject.h"
#include "engine/WorldSlot.h"

namespace vorna {
namespace {
WorldSlot<SoundService*> g_installed;
WorldObject<NullSoundService> null;
}  // namespace

SoundService& SoundService::Current() {
    return g_installed ? *g_installed : *null;
}

void SoundService::Install(SoundService* service) {
    g_installed = service;
}

}  // namespace vorna
