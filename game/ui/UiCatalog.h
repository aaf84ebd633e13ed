#pragma once

namespace vorna {

// Registers the behaviours of game/ui with the TemplateFactory, so scene data can name them.
class UiCatalog {
public:
    static void RegisterBehaviours();
};

}  // namespace vorna
