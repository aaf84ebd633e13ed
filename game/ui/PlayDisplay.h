#pragma once

namespace vorna {

class GameObject;
class Scene;
class UIManager;

// Builds the play display: the numbers a player reads while hopping, small and at the edges so
// the rows ahead stay in sight. The top edge holds the pause control, the streak, the distance
// and the experience (the coins sit in the header beside them); the bottom edge holds the two
// skill buttons in the corners and the health and mana bars between them.
class PlayDisplay {
public:
    /// Reference pixels from the top of the screen that the top edge's numbers take at most: the
    /// board's rows are in sight below this line.
    static constexpr float kTopBand = 168;
    /// The same from the bottom for the bars and the skill buttons.
    static constexpr float kBottomBand = 160;

    /// Builds the two groups of the play display into `canvas` and points the screens at them.
    static void Build(Scene& scene, GameObject* canvas, UIManager& ui);
};

}  // namespace vorna
