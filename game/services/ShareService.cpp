#include "game/services/ShareService.h"

#include "game/services/NullShareService.h"
#include "engine/WorldSlot.h"
#include "engine/WorldObject.h"

namespace vorna {
namespace {
WorldSlot<ShareService*> installed;
WorldObject<NullShareService> none;
}

ShareService& ShareService::Current() {
    if (installed) return *installed;
    return *none;
}

void ShareService::Install(ShareService* service) {
    installed = service;
}

}  // namespace vorna
