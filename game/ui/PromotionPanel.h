#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class Button;
class GameObject;
class Scene;

// The cross-promotion element of the ad bridge: a "more games from us" card on the start screen
// that asks the ad service to show the studio's other games. The bridge shows it while the ad service wants
// it (HuiTuiID 1); the screens ask the service once when they start.
class PromotionPanel : public Behaviour {
public:
    Ref<Button> promoBtn;

    void Start() override;

    /// Builds the card (hidden) into the start screen's title group and hands it to the bridge.
    static PromotionPanel* Build(Scene& s, GameObject* canvas, GameObject* title);
};

}  // namespace vorna
