#include "game/core/SoundService.h"

namespace vorna {
namespace {
SoundService* g_installed = nullptr;
}

SoundService& SoundService::Current() {
    static NullSoundService null;
    return g_installed ? *g_installed : null;
}

void SoundService::Install(SoundService* service) { g_installed = service; }

}  // namespace vorna
