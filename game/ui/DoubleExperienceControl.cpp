#include "game/ui/DoubleExperienceControl.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {

namespace {
bool SimulatedVideoPending() {
    const auto* sim = dynamic_cast<const SimulatedAdService*>(&AdService::Current());
    return sim && sim->Pending();
}
// Twice nothing is nothing: a run that earned no experience is not offered the video.
bool RunEarnedExperience() {
    const ScoreManager* s = ScoreManager::Instance;
    return s && s->Exp > 0;
}
}  // namespace

void DoubleExperienceControl::Awake() {
    Instance = this;
}

void DoubleExperienceControl::Start() {
    PanelControls::OnClick(doubleXpBtn, [this] { WatchForDoubleExperience(); });
}

void DoubleExperienceControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DoubleExperienceControl::OnEnable() {
    Listen(UIManager::ScreenShown, [this](UIManager::Screen screen) {
        onGameOver_ = screen == UIManager::Screen::GameOver;
        // Each death offers the reward once more.
        if (onGameOver_) asked_ = used_ = false;
        PanelControls::SetShown(doubleXpBtn, onGameOver_ && RunEarnedExperience());
    });
    Listen(AndroidAdBridge::Rewarded, [this](int purpose) {
        if (purpose != 1) return;
        used_ = true;
        asked_ = false;
        PanelControls::SetShown(doubleXpBtn, false);
        // Said on the card, where the bar fills again with the doubled experience.
        if (UIManager* ui = UIManager::Instance) {
            PanelControls::SetText(ui->resultsLineText, "Experience doubled! Watch the bar fill.");
            if (Text* line = ui->resultsLineText.Get()) line->color = UiStyle::XpLight;
        }
    });
}

void DoubleExperienceControl::Update() {
    // A video closed early pays nothing: the offer comes back.
    const VideoOverlay* v = VideoOverlay::Instance;
    if (asked_ && !used_ && onGameOver_ && !(v && v->Playing()) && !SimulatedVideoPending()) asked_ = false;
    // The offer stands only for the hero who ran: another one chosen meanwhile hides it.
    if (onGameOver_ && !used_ && !asked_) {
        const PlayerController* player = PlayerController::ins;
        PanelControls::SetShown(doubleXpBtn,
                                player && player->CanDoubleExperience() && RunEarnedExperience());
    }
}

void DoubleExperienceControl::WatchForDoubleExperience() {
    if (used_ || asked_) return;
    PlayerController* player = PlayerController::ins;
    if (!player || !player->CanDoubleExperience()) return;
    // Set before the request, so a reward raised inside VideoExperience has the last word on the
    // flags.
    asked_ = true;
    PanelControls::SetShown(doubleXpBtn, false);
    player->VideoExperience();
}

DoubleExperienceControl* DoubleExperienceControl::Build(Scene& s, GameObject* canvas) {
    // Right of PLAY AGAIN, placed from the middle as it is, so it stays beside it on a wide screen.
    Button* b = MakeButton(s, "DoubleXpBtn", canvas, kTop, {278, 790}, {128, 130}, "", UiStyle::Xp);
    UiBuild::WideRight(b->gameObject(), UIManager::kWidePlayY, 278);
    UiBuild::Label(s, "Glyph", b->gameObject(), kBottom, {-38, -16}, {30, 34}, "\u25B6", UiStyle::CaptionSize,
                   UiStyle::TextLight, Text::Align::Center, false);
    UiBuild::Label(s, "Title", b->gameObject(), kTop, {0, 18}, {120, 48}, "XP x2", UiStyle::BodySize + 2,
                   UiStyle::TextLight, Text::Align::Center, true)
        ->display = true;
    UiBuild::Label(s, "Hint", b->gameObject(), kBottom, {12, -16}, {84, 34}, "video", UiStyle::CaptionSize,
                   UiStyle::TextLight, Text::Align::Center, true);
    b->gameObject()->SetActive(false);
    auto* control = canvas->AddComponent<DoubleExperienceControl>();
    control->doubleXpBtn = b;
    return control;
}

}  // namespace vorna
