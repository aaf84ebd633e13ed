#pragma once

namespace vorna {

// Registers the behaviours of game/enemies with the TemplateFactory, so scene data can name them.
class EnemiesCatalog {
public:
    static void RegisterBehaviours();
};

}  // namespace vorna
