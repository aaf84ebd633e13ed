#include "game/flow/FlowCatalog.h"

#include "game/scenes/TemplateFactory.h"

namespace vorna {

void FlowCatalog::RegisterBehaviours() {}

}  // namespace vorna
