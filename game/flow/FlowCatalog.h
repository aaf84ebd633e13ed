#pragma once

namespace vorna {

// Registers the behaviours of game/flow with the TemplateFactory, so scene data can name them.
class FlowCatalog {
public:
    static void RegisterBehaviours();
};

}  // namespace vorna
