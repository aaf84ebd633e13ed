/*
 * Falls back to the service that shares nothing while none is installed, so callers get a usable
 * reference and need no null check.
 */
#include "game/services/ShareService.h"

#include "engine/WorldObject.h"
#include "engine/WorldSlot.h"
#include "game/services/NullShareService.h"

namespace vorna {
namespace {
WorldSlot<ShareService*> installed;
WorldObject<NullShareService> none;
}  // namespace

ShareService& ShareService::Current() {
    if (installed) return *installed;
    return *none;
}

void ShareService::Install(ShareService* service) {
    installed = service;
}

}  // namespace vorna
