#pragma once

namespace vorna {

class Scene;

// Builds the scene "SkillUpgrade": the keepers, the button pool, the ad bridge, a camera and
// light for the character's model, and the screen with its tree, description and choice boards.
class SkillUpgradeSceneBuilder {
public:
    /// Registers the builder of "SkillUpgrade".
    static void Register();
    /// The builder.
    static void Build(Scene& scene);
};

}  // namespace vorna
