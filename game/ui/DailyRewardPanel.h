#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Animator;
class Button;
class GameObject;
class Scene;
class Text;

// The daily reward button: "Receive award!" while a reward is due, else the time until the next
// one; a tap takes the reward through the reward screen. It shows on the first start screen of a
// launch and on every game-over screen, unless the service is disabled.
class DailyRewardPanel : public Behaviour {
public:
    static inline WorldSlot<DailyRewardPanel*> Instance;
    Ref<Button> dailyRewardBtn;
    Ref<Text> dailyRewardBtnText;
    Ref<Animator> dailyRewardBtnAnimator;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    /// Takes the reward if one is due; returns the amount (0: none was due).
    std::int32_t GrabDailyReward();
    void ShowDailyRewardBtn();

    /// "{0:00}:{1:00}:{2:00}": hours, minutes and seconds, two digits each (hours may grow past
    /// 24 when the device clock was set back).
    static std::string CountdownText(std::int64_t millis);

    static DailyRewardPanel* Build(Scene& s, GameObject* canvas);

private:
    void Refresh();
};

}  // namespace vorna
