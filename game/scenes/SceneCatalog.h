#pragma once

namespace vorna {

// Registers the builders of the game's scenes ("Main", "SkillUpgrade") with the engine.
class SceneCatalog {
public:
    static void RegisterAll();
};

}  // namespace vorna
