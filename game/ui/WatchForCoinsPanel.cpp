/*
 * Offers coins for a rewarded ad on the game-over screen. The screen event shows or hides the
 * button, and a click hides it, subscribes to the completion event and starts the ad. The wait
 * then ends in one of three ways: the completion event pays out, Update sees that the ad has
 * stopped without paying, or the panel is disabled. Each goes through StopWaiting, which drops the
 * subscription.
 */
#include "game/ui/WatchForCoinsPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/GameManager.h"
#include "game/services/RewardedAdService.h"
#include "game/ui/PanelControls.h"
#include "game/ui/PremiumFeatures.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSprites.h"

namespace vorna {

void WatchForCoinsPanel::Awake() {
    Instance = this;
}

void WatchForCoinsPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WatchForCoinsPanel::Start() {
    PanelControls::OnClick(watchRewardedAdBtn, [this] { WatchRewardedAd(); });
}

void WatchForCoinsPanel::OnEnable() {
    Listen(UIManager::ScreenShown, [this](UIManager::Screen screen) {
        // Offered on the results, where a run has just been paid for; the start screen keeps to
        // its main actions.
        onOfferScreen_ = screen == UIManager::Screen::GameOver;
        if (onOfferScreen_)
            OfferWatchForCoins();
        else
            PanelControls::SetShown(watchRewardedAdBtn, false);
    });
}

void WatchForCoinsPanel::OnDisable() {
    StopWaiting();
}

bool WatchForCoinsPanel::Allowed() const {
    const RewardedAdService& ads = RewardedAdService::Current();
    return PremiumFeatures::IsPremiumFeaturesEnabled() && ads.CanShowAd() && ads.WatchForCoinsOn();
}

void WatchForCoinsPanel::ShowWatchForCoinsBtn() {
    if (!Allowed()) PanelControls::SetShown(watchRewardedAdBtn, false);
}

void WatchForCoinsPanel::OfferWatchForCoins() {
    PanelControls::SetShown(watchRewardedAdBtn, Allowed());
}

void WatchForCoinsPanel::WatchRewardedAd() {
    PanelControls::SetShown(watchRewardedAdBtn, false);
    // Subscribing comes before the ad starts, so even a completion raised inside that call is
    // heard. The flag keeps a second click from adding another subscription and overwriting the
    // token needed to remove the first.
    if (!waiting_) {
        waiting_ = true;
        completion_ =
            RewardedAdService::CompletedForCoins.Subscribe([this] { OnCompleteRewardedAdToEarnCoins(); });
    }
    RewardedAdService::Current().ShowAdForCoins();
}

void WatchForCoinsPanel::OnCompleteRewardedAdToEarnCoins() {
    // Ending the wait here also keeps Update from taking the finished ad for one closed early.
    StopWaiting();
    onOfferScreen_ = false;  // paid: not again on this screen
    if (RewardScreen* screen = RewardScreen::Instance)
        screen->Show(RewardedAdService::Current().RewardedCoins(), "Thanks for watching");
}

void WatchForCoinsPanel::StopWaiting() {
    // Callers need not know whether an ad is awaited: without a wait there is no live token to
    // unsubscribe.
    if (!waiting_) return;
    waiting_ = false;
    RewardedAdService::CompletedForCoins.Unsubscribe(completion_);
}

void WatchForCoinsPanel::Update() {
    // An ad closed early pays nothing: the offer comes back.
    if (waiting_ && !RewardedAdService::Current().AdRunning()) {
        StopWaiting();
        // If the player has moved to another screen meanwhile, the button stays hidden.
        if (onOfferScreen_) OfferWatchForCoins();
    }
}

WatchForCoinsPanel* WatchForCoinsPanel::Build(Scene& s, GameObject* canvas) {
    // In the top row, beside the coin counter it adds to.
    Button* b =
        MakeButton(s, "WatchRewardedAdBtn", canvas, kTopRight, {-266, 28}, {112, 98}, "", UiStyle::Secondary);
    SpriteImage(UiBuild::Node(s, "Icon", b->gameObject(), kTop, {0, 4}, {44, 44}), UiSprites::WatchVideo);
    UiBuild::Label(s, "Coins", b->gameObject(), kBottom, {0, -6}, {108, 40},
                   "+" + std::to_string(RewardedAdService::Current().RewardedCoins()),
                   UiStyle::CaptionSize + 2, UiStyle::Gold, Text::Align::Center, true);
    // Starts hidden; the first game-over screen event decides whether it appears.
    b->gameObject()->SetActive(false);
    auto* panel = canvas->AddComponent<WatchForCoinsPanel>();
    panel->watchRewardedAdBtn = b;
    return panel;
}

}  // namespace vorna
