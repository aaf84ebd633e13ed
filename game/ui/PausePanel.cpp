#include "game/ui/PausePanel.h"

#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "game/core/SoundService.h"
#include "game/flow/GameManager.h"
#include "game/ui/InputGuard.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiParts.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {
namespace {

bool Shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// A window over the frozen board: a dimmed backdrop that takes every touch, a card in the top
// half (away from where hops are tapped) and a guard against taps still meant for the board.
GameObject* Window(Scene& s, const std::string& name, GameObject* canvas, float cardHeight,
                   const std::string& heading, GameObject*& card) {
    GameObject* root = UiBuild::FullScreen(s, name, canvas);
    AddBackdrop(root);
    root->AddComponent<UICast>();
    root->AddComponent<InputGuard>();
    card = UiBuild::Node(s, "Card", root, kTop, {0, 110}, {600, cardHeight});
    AddCard(card);
    UiBuild::Label(s, "Heading", card, kTop, {0, 26}, {540, 70}, heading, UiStyle::HeadingSize,
                   UiStyle::TextLight, Text::Align::Center, true);
    root->SetActive(false);
    return root;
}

void OnClick(Button* b, void (PausePanel::*action)(), PausePanel* panel) {
    b->onClick.Subscribe([b, action, panel] {
        if (!InputGuard::Accepts(*b)) return;
        SoundService::Current().Play(SoundRole::ButtonClick);
        (panel->*action)();
    });
}

}  // namespace

void PausePanel::Awake() {
    Instance = this;
}

void PausePanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // A scene torn down while paused (a restart) leaves the clock as it found it.
    if (paused_) Time::SetTimeScale(scaleBefore_);
}

bool PausePanel::CanPause() const {
    if (paused_ || !isActiveAndEnabled()) return false;
    const GameManager* gm = GameManager::Instance;
    if (!gm || gm->GameState() != GameState::Playing || Time::timeScale() <= 0) return false;
    if (ModalPanel::AnyOpen()) return false;
    if (const VideoOverlay* v = VideoOverlay::Instance; v && v->Playing()) return false;
    return true;
}

void PausePanel::Pause() {
    if (!CanPause()) return;
    paused_ = true;
    scaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0);
    if (GameObject* c = confirm.Get()) c->SetActive(false);
    if (GameObject* o = overlay.Get()) o->SetActive(true);
}

void PausePanel::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (GameObject* c = confirm.Get()) c->SetActive(false);
    if (GameObject* o = overlay.Get()) o->SetActive(false);
    Time::SetTimeScale(scaleBefore_);
}

void PausePanel::AskEndRun() {
    if (GameObject* c = confirm.Get(); c && paused_) c->SetActive(true);
}

void PausePanel::EndRun() {
    if (!paused_) return;
    Resume();
    // Through the end control, as the screens end a run; the offer it opens is answered at once,
    // since the player just said no more.
    if (UIManager* ui = UIManager::Instance) {
        ui->EndGame();
        ui->DeclineRevive();
    }
}

void PausePanel::PauseIfPlaying() {
    if (PausePanel* p = Instance) p->Pause();
}

void PausePanel::Update() {
    // A back key that closed a panel this frame has done its one thing.
    if (ModalPanel::backClosedAt == Time::frameCount()) return;
    const bool back = Input::GetKeyDown(Key::Back), pauseKey = Input::GetKeyDown(Key::Pause);
    if (paused_) {
        // Back closes the topmost window through its own panel; P leaves the pause from the
        // pause window itself.
        const SettingsPanel* settings = SettingsPanel::Instance;
        if (pauseKey && !Shown(confirm) && !(settings && Shown(settings->settingsUI))) {
            Input::UseKey(Key::Pause);
            Resume();
        }
        return;
    }
    if ((back || pauseKey) && CanPause()) {
        Input::UseKey(back ? Key::Back : Key::Pause);  // a phone's back key pauses rather than quits
        Pause();
    }
}

PausePanel* PausePanel::Build(Scene& s, GameObject* canvas, UIManager& ui) {
    GameObject* top = ui.topGroup.Get();
    VORNA_ASSERT(top, "the play display is built before the pause");
    Button* pause = MakeButton(s, "PauseBtn", top, kTopLeft, {16, 16}, {88, 88}, "II", UiStyle::Secondary,
                               UiStyle::ButtonSize - 12);
    auto* panel = pause->gameObject()->AddComponent<PausePanel>();
    panel->pauseBtn = pause;
    pause->onPointerDown.Subscribe([panel] { panel->Pause(); });  // at once, as the skill buttons act

    GameObject* card = nullptr;
    GameObject* window = Window(s, "PauseOverlay", canvas, 470, "Paused", card);
    auto* modal = window->AddComponent<ModalPanel>();
    modal->close = [panel] {
        Input::UseKey(Key::Back);  // the back key resumes; it is not sent on to the device
        panel->Resume();
    };
    panel->resumeBtn =
        MakeButton(s, "ResumeBtn", card, kTop, {0, 116}, {520, 116}, "RESUME", UiStyle::Primary);
    panel->settingsBtn = MakeButton(s, "SettingsBtn", card, kTop, {0, 252}, {520, 88}, "SETTINGS",
                                    UiStyle::Secondary, UiStyle::BodySize);
    panel->endRunBtn = MakeButton(s, "EndRunBtn", card, kTop, {0, 360}, {520, 88}, "END RUN",
                                  UiStyle::Secondary, UiStyle::BodySize);
    panel->overlay = window;

    GameObject* askCard = nullptr;
    GameObject* ask = Window(s, "EndRunConfirm", canvas, 400, "End this run?", askCard);
    auto* askModal = ask->AddComponent<ModalPanel>();
    askModal->close = [ask] {
        Input::UseKey(Key::Back);
        ask->SetActive(false);  // back to the pause window
    };
    UiBuild::Label(s, "Body", askCard, kTop, {0, 104}, {540, 44}, "Your distance and experience count.",
                   UiStyle::CaptionSize + 4, UiStyle::TextMuted);
    panel->keepPlayingBtn = MakeButton(s, "KeepPlayingBtn", askCard, kTop, {0, 168}, {520, 100},
                                       "KEEP PLAYING", UiStyle::Primary, UiStyle::ButtonSize - 10);
    panel->confirmEndBtn = MakeButton(s, "ConfirmEndBtn", askCard, kTop, {0, 288}, {520, 88}, "END RUN",
                                      UiStyle::Warning, UiStyle::BodySize);
    panel->confirm = ask;

    OnClick(panel->resumeBtn.Get(), &PausePanel::Resume, panel);
    OnClick(panel->endRunBtn.Get(), &PausePanel::AskEndRun, panel);
    OnClick(panel->confirmEndBtn.Get(), &PausePanel::EndRun, panel);
    Button* keep = panel->keepPlayingBtn.Get();
    keep->onClick.Subscribe([keep, ask] {
        if (!InputGuard::Accepts(*keep)) return;
        SoundService::Current().Play(SoundRole::ButtonClick);
        ask->SetActive(false);
    });
    Button* settings = panel->settingsBtn.Get();
    settings->onClick.Subscribe([settings] {
        if (!InputGuard::Accepts(*settings)) return;
        SoundService::Current().Play(SoundRole::ButtonClick);
        if (SettingsPanel* sp = SettingsPanel::Instance) sp->ShowSettingsUI();
    });
    return panel;
}

}  // namespace vorna
