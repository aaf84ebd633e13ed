#pragma once

namespace vorna {

class Button;
class GameObject;
class Scene;
class UIManager;

// The controls and panels of the mobile services on the start and game-over screens: the menu
// (settings, rankings, achievements), the heroes, the daily reward and watch-for-coins
// buttons, the double-experience control, and the panels they open. The controls are built
// beneath the quest board, the panels over every screen (a panel takes every touch beneath it).
class ServicePanels {
public:
    struct Controls {
        GameObject* menu = nullptr;
        Button* settings = nullptr;
        Button* characters = nullptr;
        Button* leaderboard = nullptr;
        Button* achievements = nullptr;
        GameObject* toast = nullptr;  // the results' toast of new achievements
    };
    /// The row along the bottom of the start and game-over screens: HEROES, QUESTS, UPGRADE.
    static constexpr float kBottomRowWidth = 212, kBottomRowStep = 228;
    static Controls BuildControls(Scene& s, GameObject* canvas, UIManager& ui);
    static void BuildPanels(Scene& s, GameObject* canvas, UIManager& ui, const Controls& controls);
};

}  // namespace vorna
