#pragma once
#include <array>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Image;
class Scene;
class Text;

// The achievements: each with its title, what it asks and, once unlocked, the date. A run that
// unlocks some names them in a banner on the game-over screen. The control does nothing while
// the game services are not initialized.
class AchievementsPanel : public Behaviour {
public:
    static constexpr int kRows = 12;
    static inline WorldSlot<AchievementsPanel*> Instance;
    Ref<GameObject> achievementsUI, unlockedBanner;
    Ref<Button> openBtn, closeBtn;
    Ref<Text> summaryText, bannerText;
    std::array<Ref<GameObject>, kRows> rows;
    std::array<Ref<Text>, kRows> titleText, descriptionText, stateText;
    std::array<Ref<Image>, kRows> mark;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowAchievementsUI();
    void HideAchievementsUI();

    /// The toast of a run's new achievements, built before the panels so they draw over it.

    static GameObject* BuildToast(Scene& s, GameObject* canvas);

    static AchievementsPanel* Build(Scene& s, GameObject* canvas, Button* opener, GameObject* toast);
};

}  // namespace vorna
