/*
 * Offers a reward on a button when one is due and otherwise counts down to the next.
 * UIManager::ScreenShown decides when the button is visible; while it is, Update redraws it from
 * DailyRewardService, which answers whether a reward is due and how long the wait still is. A
 * press runs GrabDailyReward, which checks that, stores the new wait, draws the amount and hands
 * it to the RewardScreen, in that order.
 */
#include "game/ui/DailyRewardPanel.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Animator.h"
#include "game/flow/GameManager.h"
#include "game/services/DailyRewardService.h"
#include "game/ui/PanelControls.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSprites.h"

namespace vorna {

void DailyRewardPanel::Awake() {
    Instance = this;
}

void DailyRewardPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DailyRewardPanel::Start() {
    PanelControls::OnClick(dailyRewardBtn, [this] { GrabDailyReward(); });
}

// The game-over screen offers the button after every run, while a start screen with GameCount
// above 0 hides it even if a reward is due.
void DailyRewardPanel::OnEnable() {
    Listen(UIManager::ScreenShown, [this](UIManager::Screen screen) {
        switch (screen) {
            case UIManager::Screen::Start:
                // Only the first start screen since the launch offers it.
                if (GameManager::GameCount == 0)
                    ShowDailyRewardBtn();
                else
                    PanelControls::SetShown(dailyRewardBtn, false);
                break;
            case UIManager::Screen::Game:
                PanelControls::SetShown(dailyRewardBtn, false);
                break;
            case UIManager::Screen::GameOver:
                ShowDailyRewardBtn();
                break;
        }
    });
}

void DailyRewardPanel::ShowDailyRewardBtn() {
    const bool on = !DailyRewardService::Current().Disabled();
    PanelControls::SetShown(dailyRewardBtn, on);
    if (on) Refresh();
}

// Returns the amount drawn, or 0 when no reward is due or the wait could not be stored. The button
// can still be pressed during the countdown, and the first check makes such a press do nothing.
std::int32_t DailyRewardPanel::GrabDailyReward() {
    DailyRewardService& service = DailyRewardService::Current();
    if (!service.CanReward()) return 0;
    // Paid only once the wait is stored, so no launch pays the same reward again.
    if (!service.StartWait()) {
        if (RewardScreen* screen = RewardScreen::Instance)
            screen->Show(0, "Your reward could not be saved: try later");
        Refresh();
        return 0;
    }
    const std::int32_t amount =
        DailyRewardService::DrawAmount(service.LowestReward(), service.HighestReward());
    if (RewardScreen* screen = RewardScreen::Instance) screen->Show(amount, "Your daily reward");
    Refresh();
    return amount;
}

// Polled because no event marks the end of the wait: the text, trigger and colour change over in
// the first update after it.
void DailyRewardPanel::Update() {
    if (PanelControls::Shown(dailyRewardBtn) && !DailyRewardService::Current().Disabled()) Refresh();
}

void DailyRewardPanel::Refresh() {
    DailyRewardService& service = DailyRewardService::Current();
    const bool due = service.CanReward();
    PanelControls::SetText(dailyRewardBtnText,
                           due ? "Receive award!" : CountdownText(service.MillisUntilReward()));
    if (Animator* a = dailyRewardBtnAnimator.Get()) a->SetTrigger(due ? "activate" : "deactivate");
    if (Button* b = dailyRewardBtn.Get()) b->color = due ? UiStyle::GoldDark : UiStyle::Secondary;
}

// 5,400,001 ms rounds up to 5401 s and reads 01:30:01; 1 ms still reads 00:00:01. Hours do not
// wrap into days, and since %02 is only a least width, 100 hours reads 100:00:00.
std::string DailyRewardPanel::CountdownText(std::int64_t millis) {
    // Whole seconds, rounded up, so the button never shows 00:00:00 while it still waits.
    const std::int64_t total = millis <= 0 ? 0 : (millis + 999) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (long long)(total / 3600),
                  (long long)(total / 60 % 60), (long long)(total % 60));
    return text;
}

DailyRewardPanel* DailyRewardPanel::Build(Scene& s, GameObject* canvas) {
    // In the top row, left of the free coins and the coin counter: rewards stand together, clear
    // of the screens' main actions.
    Button* b =
        MakeButton(s, "DailyRewardBtn", canvas, kTopRight, {-390, 28}, {140, 104}, "", UiStyle::Secondary);
    SpriteImage(UiBuild::Node(s, "Icon", b->gameObject(), kTop, {0, 4}, {36, 36}), UiSprites::DailyGift);
    // Placed on the canvas and not on the button, so it goes on hearing ScreenShown while the
    // button is hidden.
    auto* panel = canvas->AddComponent<DailyRewardPanel>();
    panel->dailyRewardBtnText =
        UiBuild::Label(s, "Text", b->gameObject(), kBottom, {0, -3}, {134, 60}, "", UiStyle::CaptionSize,
                       UiStyle::TextLight, Text::Align::Center, true);
    panel->dailyRewardBtnAnimator = b->gameObject()->AddComponent<Animator>();
    panel->dailyRewardBtn = b;
    b->gameObject()->SetActive(false);
    return panel;
}

}  // namespace vorna
