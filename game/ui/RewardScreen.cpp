/*
 * Counts a reward up on screen over real time and pays it into the coin balance through one
 * guarded function. Show arms the count, Update advances it, and the end of the count, closing, a
 * new reward or destruction all lead to Pay. The paid_ flag ties them together: while it is true
 * Update idles and Pay returns at once.
 */
#include "game/ui/RewardScreen.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/player/CoinManager.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UiSprites.h"

namespace vorna {

void RewardScreen::Awake() {
    Instance = this;
}

void RewardScreen::OnDestroy() {
    // A scene that goes while the count runs still pays.
    Pay();
    if (Instance == this) Instance = nullptr;
}

void RewardScreen::Start() {
    PanelControls::OnClick(closeBtn, [this] { HideRewardUI(); });
    if (GameObject* root = rewardUI.Get())
        if (auto* modal = root->GetComponent<ModalPanel>()) modal->close = [this] { HideRewardUI(); };
}

void RewardScreen::Show(std::int32_t amount, const char* caption) {
    Pay();  // an earlier reward still counting is paid first
    // A negative amount becomes 0: the text then stays at "+0", no coin sounds, and Pay adds 0.
    amount_ = std::max(0, amount);
    shown_ = 0;
    elapsed_ = 0;
    paid_ = false;
    PanelControls::SetText(captionText, caption);
    PanelControls::SetText(amountText, "+0");
    PanelControls::SetShown(rewardUI, true);
}

void RewardScreen::Update() {
    if (paid_) return;
    // Real time: the screens may stand over a frozen game.
    elapsed_ += Time::unscaledDeltaTime();
    // With 50 coins over 1.2 seconds, 0.3 seconds in gives t = 0.25 and 12.5, cut to 12. A zero or
    // negative duration finishes on the first update instead of dividing by it.
    const float t = countSeconds > 0 ? std::min(1.0f, elapsed_ / countSeconds) : 1.0f;
    const std::int32_t now = std::int32_t(float(amount_) * t);
    // Text and sound follow whole coins, so a frame that skips several plays one sound.
    if (now != shown_) {
        shown_ = now;
        PanelControls::SetText(amountText, "+" + std::to_string(shown_));
        SoundService::Current().Play(SoundRole::Coin);
    }
    if (t >= 1.0f) Pay();
}

void RewardScreen::Pay() {
    if (paid_) return;
    // Set before AddCoins, so a call that comes back here during it cannot pay again.
    paid_ = true;
    shown_ = amount_;
    PanelControls::SetText(amountText, "+" + std::to_string(amount_));
    if (CoinManager* coins = CoinManager::Instance) coins->AddCoins(amount_);
}

void RewardScreen::HideRewardUI() {
    Pay();
    PanelControls::SetShown(rewardUI, false);
}

RewardScreen* RewardScreen::Build(Scene& s, GameObject* canvas) {
    auto* screen = canvas->AddComponent<RewardScreen>();
    GameObject* card = MakeModal(s, "RewardScreen", canvas, {560, 520}, "Reward");
    // The card's parent is also what rewardUI holds, and Start looks for the ModalPanel there to
    // route its close through HideRewardUI.
    card->parent()->AddComponent<ModalPanel>();
    screen->captionText =
        UiBuild::Label(s, "Caption", card, kTop, {0, 104}, {520, 40}, "", UiStyle::BodySize - 4,
                       UiStyle::TextMuted, Text::Align::Center, false);
    GameObject* coin = UiBuild::Node(s, "CoinIcon", card, kTop, {-150, 190}, {90, 90});
    SpriteImage(coin, UiSprites::Coin);
    screen->amountText = UiBuild::Label(s, "Amount", card, kTop, {60, 180}, {300, 110}, "+0",
                                        UiStyle::TitleSize - 40, UiStyle::Gold, Text::Align::Left, true);
    screen->closeBtn = MakeButton(s, "CollectBtn", card, kBottom, {0, -40}, {300, 100}, "COLLECT",
                                  UiStyle::Primary, UiStyle::BodySize + 4);
    screen->rewardUI = card->parent();
    return screen;
}

}  // namespace vorna
