#pragma once

namespace vorna {

// Registers the behaviours of game/player with the TemplateFactory, so scene data can name them.
class PlayerCatalog {
public:
    static void RegisterBehaviours();
};

}  // namespace vorna
