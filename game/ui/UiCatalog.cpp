#include "game/ui/UiCatalog.h"

#include "game/scenes/TemplateFactory.h"

namespace vorna {

void UiCatalog::RegisterBehaviours() {}

}  // namespace vorna
