#include "game/ui/ReviveOfferPanel.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/ui/InputGuard.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiParts.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {

void ReviveOfferPanel::Awake() {
    Instance = this;
}

void ReviveOfferPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ReviveOfferPanel::OnEnable() {
    Restart();
}

void ReviveOfferPanel::Restart() {
    remaining_ = offerSeconds;
    waitedOnVideo_ = false;
    restartAfterReplay_ = false;
    if (InputGuard* g = guard.Get()) g->Rearm();
    Refresh();
}

void ReviveOfferPanel::Update() {
    if (VideoOverlay* v = VideoOverlay::Instance; v && v->Playing()) {
        waitedOnVideo_ = true;
        return;
    }
    if (waitedOnVideo_ || restartAfterReplay_) {
        Restart();  // the video was closed early, or the replay ended: the offer stands again
        return;
    }
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        Refresh();
        // Only while the run still waits on the answer.
        if (GameManager* gm = GameManager::Instance; gm && gm->GameState() == GameState::Playing)
            if (UIManager* ui = UIManager::Instance) ui->DeclineRevive();
        return;
    }
    Refresh();
}

void ReviveOfferPanel::Refresh() {
    if (Text* t = countdownText.Get()) t->text = std::to_string(int(std::ceil(std::max(remaining_, 0.0f))));
    if (Slider* s = countdownBar.Get()) {
        s->minValue = 0;
        s->maxValue = offerSeconds > 0 ? offerSeconds : 1;
        s->value = remaining_;
    }
}

GameObject* ReviveOfferPanel::Build(Scene& s, GameObject* canvas, UIManager& ui) {
    GameObject* offer = UiBuild::FullScreen(s, "ReviveOffer", canvas);
    AddPanel(offer, UiStyle::Dim, true);
    offer->AddComponent<UICast>();  // the frozen board behind must not take the taps
    auto* guard = offer->AddComponent<InputGuard>();
    auto* panel = offer->AddComponent<ReviveOfferPanel>();
    panel->guard = guard;
    // In the top half: the middle and the bottom of the screen are where hops are tapped (and
    // where the hop keys tap), so nothing there can be pressed.
    GameObject* card = UiBuild::Node(s, "Card", offer, kTop, {0, 90}, {620, 470});
    AddPanel(card, UiStyle::Card, true);
    UiBuild::Label(s, "Heading", card, kTop, {0, 22}, {440, 64}, "Don't give up!", UiStyle::HeadingSize - 6,
                   UiStyle::TextLight, Text::Align::Center, true);
    UiBuild::Label(s, "Body", card, kTop, {0, 92}, {560, 40}, "Watch a short video to keep your run.",
                   UiStyle::CaptionSize + 4, UiStyle::TextMuted);
    // The time left: a number in the corner and a bar that runs down under the heading.
    GameObject* clock = UiBuild::Node(s, "Countdown", card, kTopRight, {-22, 18}, {72, 72});
    AddPanel(clock, UiStyle::NewBest);
    panel->countdownText =
        UiBuild::Label(s, "Seconds", clock, kCentre, {0, 0}, {72, 72}, "5", UiStyle::HeadingSize - 12,
                       UiStyle::Card, Text::Align::Center, true);
    GameObject* barFrame = UiBuild::Node(s, "CountdownBar", card, kTop, {0, 146}, {560, 14});
    auto* bar = barFrame->AddComponent<Slider>();
    bar->fillColor = UiStyle::NewBest;
    bar->backColor = UiStyle::BarBack;
    panel->countdownBar = bar;
    ui.watchVideoBtn = MakeButton(s, "WatchVideoBtn", card, kTop, {0, 184}, {520, 120}, "WATCH & CONTINUE",
                                  UiStyle::Primary, UiStyle::ButtonSize - 10);
    ui.declineBtn = MakeButton(s, "DeclineBtn", card, kTopLeft, {30, 336}, {270, 100}, "NO THANKS",
                               UiStyle::Secondary, UiStyle::BodySize - 2);
    ui.replayOfferBtn = MakeButton(s, "ReplayOfferBtn", card, kTopRight, {-30, 336}, {270, 100},
                                   "WHAT HIT ME?", UiStyle::Pill, UiStyle::BodySize - 6);
    // The replay of the end plays while this scene waits; the player gets the whole time back.
    Button* replay = ui.replayOfferBtn.Get();
    replay->onClick.Subscribe([panel, replay] {
        if (InputGuard::Accepts(*replay)) panel->restartAfterReplay_ = true;
    });
    ui.reviveOffer = offer;
    offer->SetActive(false);
    return offer;
}

}  // namespace vorna
