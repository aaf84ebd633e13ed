#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class GameObject;
class InputGuard;
class Scene;
class Slider;
class Text;
class UIManager;

// The revive offer shown over the frozen board: a video to go on, or the end of the run. It
// sits in the top half of the screen, away from where thumbs and the hop keys tap, takes no
// press in its first moments, and counts down: when the time is up the run ends as if declined.
// The countdown stands still while the video plays and starts afresh once it closed early.
class ReviveOfferPanel : public Behaviour {
public:
    static inline WorldSlot<ReviveOfferPanel*> Instance;

    /// Real seconds the offer waits for an answer.
    float offerSeconds = 5.0f;
    Ref<Text> countdownText;
    Ref<Slider> countdownBar;
    Ref<InputGuard> guard;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    /// Seconds left before the offer runs out.
    float remaining() const { return remaining_; }

    /// Builds the offer (hidden) on the canvas and points the screens' fields at its controls.
    static GameObject* Build(Scene& scene, GameObject* canvas, UIManager& ui);

private:
    void Restart();
    void Refresh();
    float remaining_ = 0;
    bool waitedOnVideo_ = false;
    bool restartAfterReplay_ = false;
};

}  // namespace vorna
