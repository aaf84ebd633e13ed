#include "game/player/PlayerCatalog.h"

#include "game/scenes/TemplateFactory.h"

namespace vorna {

void PlayerCatalog::RegisterBehaviours() {}

}  // namespace vorna
