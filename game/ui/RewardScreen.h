#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Scene;
class Text;

// The reward screen of the mobile services: it counts an amount up on screen and then adds it
// to the coin balance, once. Closing it before the count is done adds what is left at once, so
// a reward is never lost and never paid twice.
class RewardScreen : public Behaviour {
public:
    static inline WorldSlot<RewardScreen*> Instance;
    /// Real seconds the count takes.
    float countSeconds = 1.2f;
    Ref<GameObject> rewardUI;
    Ref<Text> amountText, captionText;
    Ref<Button> closeBtn;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Opens the screen for `amount` coins, with a caption saying where they came from.
    void Show(std::int32_t amount, const char* caption);
    /// The close control.
    void HideRewardUI();
    /// Coins counted so far and whether the amount has been added.
    std::int32_t Shown() const { return shown_; }
    bool Paid() const { return paid_; }

    static RewardScreen* Build(Scene& s, GameObject* canvas);

private:
    void Pay();
    std::int32_t amount_ = 0, shown_ = 0;
    float elapsed_ = 0;
    bool paid_ = true;
};

}  // namespace vorna
