#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Slider;
class SimulatedAdService;
class Scene;
class Text;

// The desktop stand-in for a rewarded video: a full-screen panel with a countdown. It presents
// the videos of the simulated ad service; watched to the end it tells the service, which answers
// the ad bridge with the video's id, so the reward is granted as on a phone. Closed early it
// answers nothing. It counts real time, since the game is frozen behind a revive offer.
class VideoOverlay : public Behaviour {
public:
    static inline WorldSlot<VideoOverlay*> Instance;

    /// Length of the "video" in real seconds.
    float videoLength = 5.0f;
    Ref<Text> countdownText, titleText;
    Ref<Slider> progressBar;
    Ref<Button> closeBtn;
    /// The full-screen panel shown while a video plays.
    Ref<GameObject> panel;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Starts a video for the given purpose (1 double experience, 2 revive, 3 skills).
    void Play(int id, SimulatedAdService* service = nullptr);
    /// Closes early: no reward.
    void Close();
    /// The countdown ran out: the reward is answered and the panel closes.
    void Finish();
    bool Playing() const { return playing_; }
    bool Finished() const { return finished_; }
    int id() const { return id_; }

    /// Opens the overlay of the running scene for a video of the service; false when none exists.
    static bool Show(int id, SimulatedAdService* service = nullptr);
    /// Builds the overlay's panel (hidden) on a canvas of a scene.
    static VideoOverlay* Build(Scene& scene, GameObject* canvas);
    /// Makes the overlay present the service's videos (done at wake-up for the installed one).
    static void InstallPresenter(SimulatedAdService& service);

private:
    void Refresh();
    float remaining_ = 0;
    int id_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    SimulatedAdService* service_ = nullptr;  // the service whose video this is, if any
};

}  // namespace vorna
