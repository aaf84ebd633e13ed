#pragma once
// The death replay: the WATCH controls of the revive offer and the game-over screen show the last
// seconds before the run ended, at half speed, from behind the character, with what ended the run
// outlined and named. The run is simulated again from its start with the inputs recorded while it
// was played, in a second world beside the paused one (built from the world as the run began, with
// its data folder in memory); the device's answers (rewarded videos) are handed over at the frames
// they came, no ad service is asked and no sound is played. The paused world is not touched.
// [SECTION] recording  [SECTION] watching
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/flow/ServiceInbox.h"
#include "game/scenes/InputRecord.h"

namespace vorna {

class AdService;
class GameObject;
class NullSoundService;
class Scene;
class Text;

class DeathReplay {
public:
    /// Seconds of play shown before the end of the run, and how fast they run.
    static constexpr float kShownSeconds = 5.0f;
    static constexpr float kSpeed = 0.5f;
    /// Real seconds the last picture stays up before the replay ends by itself.
    static constexpr float kHoldSeconds = 1.5f;

    DeathReplay();
    ~DeathReplay();
    DeathReplay(const DeathReplay&) = delete;
    DeathReplay& operator=(const DeathReplay&) = delete;
    /// The current world's.
    static DeathReplay& Instance();

    // [SECTION] recording
    /// A run's scene has just been built: the record starts afresh from the process's state.
    void BeginRun();
    /// The input of the frame about to be stepped in the running scene.
    void Record(float dt, const InputFrame& input);
    /// After Record: delivers the device's answers waiting in the service inbox, keeping them
    /// with the frame, so that a replay hands them over at the same frame without asking anyone.
    void DeliverServices();
    /// Frames recorded since the run began; the frame after which the run last ended (-1: none).
    std::size_t RecordedFrames() const { return record_.Frames(); }
    long long EndFrame() const { return endFrame_; }
    /// How a run stood when it ended: what ended it, the board row the character was on, the coins.
    struct Account {
        std::string name;
        std::int32_t row = -1, coins = 0;
        bool operator==(const Account&) const = default;
    };
    /// The played run's end, as the player saw it.
    const Account& End() const { return end_; }

    // [SECTION] watching
    /// The WATCH controls: the replay starts once the current frame is over.
    /// A run that outgrew its record (InputRecord::kMaxBytes, hours of play) offers no replay.
    void Request() { requested_ = endFrame_ >= 0 && !record_.Full(); }
    bool Requested() const { return requested_; }
    bool Running() const { return scene_ != nullptr; }
    /// Builds the replay scene and simulates it up to the shown seconds. False when there is
    /// nothing to show (no recorded end).
    bool Start();
    /// One picture of the replay, `realDt` seconds after the last; `live` is the player's input
    /// (a tap or the back key skips). Returns false once the replay is over.
    bool Frame(float realDt, const InputFrame& live);
    /// The scene to draw while running.
    Scene* Shown() const { return scene_.get(); }
    /// Ends the replay and puts the paused game back.
    void Finish();
    /// The replayed run's own account of its end (set once the replay reached it).
    const Account& ReplayedEnd() const { return replayedEnd_; }
    /// Simulated frames of the replay so far.
    std::size_t SimulatedFrames() const { return next_; }

private:
    struct Delivery {
        std::size_t frame;
        ServiceMessage message;
    };
    void StepReplay();
    void Stage();
    GameObject* FindCause() const;
    static Account Now();

    // The world as the run's scene was built, which the replay's world starts from.
    World::Start start_;
    InputRecord record_;
    InputRecord::Reader reader_;  // the replay's place in the record
    std::vector<float> times_;    // each recorded frame's time, while a replay runs
    std::vector<Delivery> deliveries_;
    std::vector<ServiceMessage> inbox_;  // one frame's messages, kept to spare the allocation
    // The desktop's simulated ad service as the run found it (it answers within the process,
    // so the replay runs a copy of it); a device's service is replaced by one that answers nothing.
    bool simulatedAds_ = true, adsAutoWatch_ = true, adsPromotion_ = false;
    float adsAutoDelay_ = 1.0f;
    long long endFrame_ = -1;
    float lastScale_ = 1;
    Account end_;
    std::string endObjectName_;
    float endX_ = 0, endZ_ = 0;

    bool requested_ = false;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scene> scene_;
    std::size_t next_ = 0, nextDelivery_ = 0;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<NullSoundService> sound_;
    float pending_ = 0, held_ = 0;
    Account replayedEnd_;
    Ref<GameObject> outline_, tag_;
    float shownFor_ = 0;  // seconds of the replay shown
    Ref<Text> nameText_;
    EventToken watchToken_ = 0;
};

}  // namespace vorna
