/*
 * Hands out the installed share service, or one that refuses every share while none is installed.
 */
#include "game/services/ShareService.h"

#include "game/services/NullShareService.h"

namespace vorna {
namespace {
ShareService* installed = nullptr;
}

ShareService& ShareService::Current() {
    if (installed) return *installed;
    static NullShareService none;
    return none;
}

void ShareService::Install(ShareService* service) {
    installed = service;
}

}  // namespace vorna
