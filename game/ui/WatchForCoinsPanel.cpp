/*
 * Offers a rewarded ad for coins and follows it to its payment or early end. A screen change
 * decides whether the button may show; a press hides it, subscribes to the completion event and
 * starts the ad. Then either the event arrives and the reward screen opens, or Update notices that
 * the ad stopped without it and offers the ad again. waiting_ is true just as long as the
 * completion subscription is held, and StopWaiting ends both together.
 */
#include "game/ui/WatchForCoinsPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/GameManager.h"
#include "game/services/RewardedAdService.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UiSprites.h"
#include "game/ui/PremiumFeatures.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/UIManager.h"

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
        // The start screen counts only while GameCount is 0; the game-over screen counts at any
        // number of games. The result is kept because Update needs it after an ad closed early.
        onOfferScreen_ = (screen == UIManager::Screen::Start && GameManager::GameCount == 0) ||
                         screen == UIManager::Screen::GameOver;
        if (onOfferScreen_)
            OfferWatchForCoins();
        else
            PanelControls::SetShown(watchRewardedAdBtn, false);
    });
}

void WatchForCoinsPanel::OnDisable() {
    // The subscription's callback uses this panel, so it must not stay registered once the panel
    // is disabled or gone.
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
    // Sets the button both ways: it also hides a button that was visible if the offer is no longer
    // allowed.
    PanelControls::SetShown(watchRewardedAdBtn, Allowed());
}

void WatchForCoinsPanel::WatchRewardedAd() {
    PanelControls::SetShown(watchRewardedAdBtn, false);
    // A second subscription would overwrite the token of the first, which could then no longer be
    // removed, and one ad would open the reward twice.
    if (!waiting_) {
        waiting_ = true;
        completion_ =
            RewardedAdService::CompletedForCoins.Subscribe([this] { OnCompleteRewardedAdToEarnCoins(); });
    }
    // Comes after subscribing, so a completion raised during this call is still heard.
    RewardedAdService::Current().ShowAdForCoins();
}

void WatchForCoinsPanel::OnCompleteRewardedAdToEarnCoins() {
    // Must come before the reward: with waiting_ cleared, Update does not take the finished ad for
    // one closed early.
    StopWaiting();
    onOfferScreen_ = false;  // paid: not again on this screen
    if (RewardScreen* screen = RewardScreen::Instance)
        screen->Show(RewardedAdService::Current().RewardedCoins(), "Thanks for watching");
}

void WatchForCoinsPanel::StopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    RewardedAdService::CompletedForCoins.Unsubscribe(completion_);
}

void WatchForCoinsPanel::Update() {
    // An ad closed early pays nothing: the offer comes back.
    if (waiting_ && !RewardedAdService::Current().AdRunning()) {
        StopWaiting();
        if (onOfferScreen_) OfferWatchForCoins();
    }
}

WatchForCoinsPanel* WatchForCoinsPanel::Build(Scene& s, GameObject* canvas) {
    // Right of the play and play-again controls, placed from the middle so it stays beside them
    // on a wide screen.
    Button* b = MakeButton(s, "WatchRewardedAdBtn", canvas, kTop, {278, 790}, {128, 130}, "",
                           UiStyle::Secondary);
    SpriteImage(UiBuild::Node(s, "Icon", b->gameObject(), kTop, {0, 4}, {52, 52}), UiSprites::WatchVideo);
    UiBuild::Label(s, "Caption", b->gameObject(), kTop, {0, 56}, {128, 22}, "FREE", UiStyle::CaptionSize - 6,
                   UiStyle::TextLight, Text::Align::Center, true);
    // The amount is read once, when the panel is built; the label does not follow later changes.
    UiBuild::Label(s, "Coins", b->gameObject(), kBottom, {0, -8}, {124, 34},
                   "+" + std::to_string(RewardedAdService::Current().RewardedCoins()), UiStyle::CaptionSize,
                   UiStyle::Gold, Text::Align::Center, true);
    b->gameObject()->SetActive(false);
    // The behaviour goes on the canvas rather than the button, so it keeps hearing screen changes
    // and watching the ad while the button is hidden.
    auto* panel = canvas->AddComponent<WatchForCoinsPanel>();
    panel->watchRewardedAdBtn = b;
    return panel;
}

}  // namespace vorna
