#include "game/world/WorldCatalog.h"

#include "game/scenes/TemplateFactory.h"

namespace vorna {

void WorldCatalog::RegisterBehaviours() {}

}  // namespace vorna
