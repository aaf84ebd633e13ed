#include "game/enemies/EnemiesCatalog.h"

#include "game/scenes/TemplateFactory.h"

namespace vorna {

void EnemiesCatalog::RegisterBehaviours() {}

}  // namespace vorna
