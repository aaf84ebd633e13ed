#pragma once

namespace vorna {

class GameObject;
class Scene;
class UIManager;
class VideoOverlay;

// Builds the interface of the main scene in code: a 720x1280 canvas "MainCanvas" holding the
// start screen, the play display, the revive offer, the game-over screen and the video overlay.
class GameScreens {
public:
    struct Built {
        GameObject* canvas = nullptr;
        UIManager* ui = nullptr;
        /// The revive offer panel (the game manager's `fuhuo`); starts hidden.
        GameObject* reviveOffer = nullptr;
        VideoOverlay* overlay = nullptr;
    };
    /// Builds the whole tree into `scene`. When a game manager exists already its revive offer
    /// is pointed at the new panel.
    static Built Build(Scene& scene);
};

}  // namespace vorna
