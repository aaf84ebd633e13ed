#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Scene;
class UIManager;

// The pause of a run: the control in the corner of the play display, the Escape and P keys (the
// back key on a phone) and a window that loses focus stop the game clock, so hops, the drain and
// every timed routine stand still, and show the pause window: RESUME, SETTINGS, END RUN (which
// asks first, then ends the run as the screens' end control does). Back resumes. Sits on the
// pause control, so it listens only while the play display shows.
class PausePanel : public Behaviour {
public:
    static inline WorldSlot<PausePanel*> Instance;

    Ref<Button> pauseBtn, resumeBtn, settingsBtn, endRunBtn, confirmEndBtn, keepPlayingBtn;
    /// The pause window and the question before a run is given up.
    Ref<GameObject> overlay, confirm;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// True when a pause would take: a run being played, not frozen behind an offer or a panel.
    bool CanPause() const;
    bool Paused() const { return paused_; }
    /// Stops the game clock and shows the pause window (nothing when CanPause is false).
    void Pause();
    /// Hides the pause window and lets the game clock run as before.
    void Resume();
    /// Asks whether to give the run up.
    void AskEndRun();
    /// Gives the run up: the screens' end control, then the offer is declined at once.
    void EndRun();
    /// The window lost focus (or the app went to the background): a run being played pauses.
    static void PauseIfPlaying();

    /// Builds the pause control into the play display's top group and the pause window over the
    /// screens (hidden).
    static PausePanel* Build(Scene& scene, GameObject* canvas, UIManager& ui);

private:
    bool paused_ = false;
    float scaleBefore_ = 1;
};

}  // namespace vorna
