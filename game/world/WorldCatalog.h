#pragma once

namespace vorna {

// Registers the behaviours of game/world with the TemplateFactory, so scene data can name them.
class WorldCatalog {
public:
    static void RegisterBehaviours();
};

}  // namespace vorna
