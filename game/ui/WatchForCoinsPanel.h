#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Scene;

// The watch-for-coins offer: a rewarded ad that pays coins through the reward screen. It shows
// on the first start screen of a launch and on every game-over screen while the premium
// features are on, an ad can be shown and the offer's switch is on; it hides while its ad plays,
// comes back if the ad was closed early, and is gone for that screen once it paid.
class WatchForCoinsPanel : public Behaviour {
public:
    static inline WorldSlot<WatchForCoinsPanel*> Instance;
    Ref<Button> watchRewardedAdBtn;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void WatchRewardedAd();
    void OnCompleteRewardedAdToEarnCoins();
    /// Hides the button unless the premium features, the ad service and the offer's switch all
    /// allow it; it never shows it.
    void ShowWatchForCoinsBtn();
    /// Shows the button where ShowWatchForCoinsBtn would leave it.
    void OfferWatchForCoins();

    static WatchForCoinsPanel* Build(Scene& s, GameObject* canvas);

private:
    bool Allowed() const;
    void StopWaiting();
    EventToken completion_{};
    bool waiting_ = false, onOfferScreen_ = false;
};

}  // namespace vorna
