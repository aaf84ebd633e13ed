#include "game/scenes/DeathReplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/WorldObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundService.h"
#include "game/flow/GameManager.h"
#include "game/flow/NullAdService.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "game/world/CameraController.h"

namespace vorna {

namespace {
WorldObject<DeathReplay> replays;  // each world records its own runs

// Where a point of the board stands on the screen (logical pixels from the top-left), seen as
// the front end draws it from `camera`; false for a point behind it.
bool OnScreen(const Camera& camera, Vec3 p, Vec2& out) {
    const Transform& t = camera.transform();
    const Vec3 local = t.rotation().Inverse() * (p - t.position());  // x right, y up, z ahead
    if (local.z < camera.nearClip) return false;
    const float w = Input::screenWidth(), h = Input::screenHeight();
    if (w <= 0 || h <= 0) return false;
    const float half = camera.fieldOfView * 3.14159265f / 360.0f;
    const float f = Mathf::Cos(half) / Mathf::Sin(half);
    const float x = f / (w / h) * local.x / local.z, y = f * local.y / local.z;
    out = {(x + 1) * 0.5f * w, (1 - y) * 0.5f * h};
    return true;
}
}  // namespace

DeathReplay::DeathReplay() : watchToken_(UIManager::WatchReplay.Subscribe([this] { Request(); })) {}

DeathReplay::~DeathReplay() {
    Finish();
    UIManager::WatchReplay.Unsubscribe(watchToken_);
}

DeathReplay& DeathReplay::Instance() {
    return *replays;
}

// [SECTION] recording

void DeathReplay::BeginRun() {
    if (Running()) return;
    // The world as the run's scene is built: the replay's world starts from it.
    start_ = World::Current().Starting();
    record_.Clear();
    // The whole room, kept between runs, so that recording never allocates during play.
    record_.Reserve(InputRecord::kMaxBytes);
    deliveries_.clear();
    const auto* sim = dynamic_cast<const SimulatedAdService*>(&AdService::Current());
    simulatedAds_ = sim != nullptr;
    if (sim) {
        adsAutoDelay_ = sim->autoDelay;
        adsAutoWatch_ = sim->autoWatch;
        adsPromotion_ = sim->promotionOn;
    }
    endFrame_ = -1;
    lastScale_ = Time::timeScale();
    end_ = {};
    requested_ = false;
}

void DeathReplay::Record(float dt, const InputFrame& input) {
    if (Running()) return;
    // The clock stops when a run ends (the revive offer): the frames so far replay up to there.
    const float scale = Time::timeScale();
    if (scale == 0 && lastScale_ > 0) {
        endFrame_ = (long long)record_.Frames();
        end_ = Now();
        endObjectName_.clear();
        if (PlayerController* p = PlayerController::ins) {
            if (GameObject* o = p->runEnd.object.Get()) {
                endObjectName_ = o->name;
                endX_ = o->transform.position().x;
                endZ_ = o->transform.position().z;
            }
        }
    }
    lastScale_ = scale;
    record_.Append(dt, input);
}

void DeathReplay::DeliverServices() {
    inbox_.clear();
    ServiceInbox::DeliverPending(&inbox_);
    if (Running() || record_.Frames() == 0) return;
    for (ServiceMessage& m : inbox_) deliveries_.push_back({record_.Frames() - 1, std::move(m)});
}

// [SECTION] watching

bool DeathReplay::Start() {
    requested_ = false;
    if (Running() || endFrame_ < 0) return false;
    const bool muted = SoundService::Current().Muted(), music = SoundService::Current().MusicOn();
    // A second simulation from the run's start, with its data folder in memory: nothing the
    // replay writes reaches the disk, and nothing of the paused game is touched.
    world_ = std::make_unique<World>(start_);
    World::Scope in(*world_);
    // No one outside is asked and nothing is heard: the device's answers come from the record.
    if (simulatedAds_) {
        auto sim = std::make_unique<SimulatedAdService>();
        sim->autoDelay = adsAutoDelay_;
        sim->autoWatch = adsAutoWatch_;
        sim->promotionOn = adsPromotion_;
        ads_ = std::move(sim);
    } else {
        ads_ = std::make_unique<NullAdService>();
    }
    AdService::Install(ads_.get());
    sound_ = std::make_unique<NullSoundService>();
    sound_->muted = muted;
    sound_->music = music;
    SoundService::Install(sound_.get());
    scene_ = std::make_unique<Scene>();
    scene_->LoadSceneNow("Main");
    next_ = nextDelivery_ = 0;
    pending_ = held_ = shownFor_ = 0;
    replayedEnd_ = {};
    reader_ = InputRecord::Reader(record_);
    times_ = record_.FrameTimes();
    // Fast-forward to the seconds that are shown.
    double shownFrom = 0;
    for (long long i = endFrame_ - 1; i >= 0 && shownFrom < kShownSeconds; --i)
        shownFrom += times_[std::size_t(i)];
    double skipped = 0, total = 0;
    for (long long i = 0; i < endFrame_; ++i) total += times_[std::size_t(i)];
    while ((long long)next_ < endFrame_ && skipped + times_[next_] <= total - shownFrom + 1e-6) {
        skipped += times_[next_];
        StepReplay();
    }
    Stage();
    return true;
}

void DeathReplay::StepReplay() {
    World::Scope in(*world_);
    float dt = 0;
    InputFrame input;
    const bool read = reader_.Next(dt, input);
    VORNA_ASSERT(read, "the replay steps only the frames recorded");
    Input::Submit(input);
    for (; nextDelivery_ < deliveries_.size() && deliveries_[nextDelivery_].frame == next_; ++nextDelivery_)
        ServiceInbox::Deliver(deliveries_[nextDelivery_].message);
    ++next_;
    scene_->Step(dt);
    if ((long long)next_ == endFrame_) replayedEnd_ = Now();
}

// Reads whatever instances are current: the live ones while recording, the replay's own while it
// runs. A missing object leaves its field at the default.
DeathReplay::Account DeathReplay::Now() {
    Account a;
    if (PlayerController* p = PlayerController::ins) a.name = p->runEnd.name;
    if (GameManager* gm = GameManager::Instance) a.row = gm->PlayerRow();
    if (CoinManager* c = CoinManager::Instance) a.coins = c->Coins();
    return a;
}

// Picks the object to outline, or null when there is none to show yet. It is asked again on each
// Stage, since objects come and go as the replay steps.
GameObject* DeathReplay::FindCause() const {
    PlayerController* p = PlayerController::ins;
    if (!p) return nullptr;
    if (endObjectName_.empty()) {
        if (end_.name == "Sandy pit") {  // the pit the character sank into
            GameObject* best = nullptr;
            // Distance is |dx| + |dz| and must be below this limit: a pit off by 0.5 and 1.0
            // counts with 1.5, one off by 1.0 and 1.0 does not.
            float bestD = 2.0f;
            for (const auto& o : scene_->Objects())
                if (o && o->activeInHierarchy() && o->name == "SandyPit") {
                    const Vec3 d = o->transform.position() - p->transform().position();
                    const float dist = std::abs(d.x) + std::abs(d.z);
                    if (dist < bestD) {
                        bestD = dist;
                        best = o.get();
                    }
                }
            if (best) return best;
        }
        return p->gameObject();  // hit points or poison: the character itself
    }
    // The same kind of object, nearest to where the live one was (a shot: nearest the player).
    GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    // Looked up only for its tag, which tells a moving shot from a thing that stays put; the loop
    // below chooses the object itself.
    const GameObject* any = scene_->Find(endObjectName_);
    const bool shot = any && any->CompareTag("Throwed");
    const Vec3 at = shot ? p->transform().position() : Vec3{endX_, 0, endZ_};
    for (const auto& o : scene_->Objects()) {
        if (!o || !o->activeInHierarchy() || o->name != endObjectName_) continue;
        const Vec3 d = o->transform.position() - at;
        const float dist = std::abs(d.x) + std::abs(d.z);
        if (dist < bestD) {
            bestD = dist;
            best = o.get();
        }
    }
    // A trap stays where it was placed: until the one that ended the run is on the board, no other is framed.
    if (!shot && bestD > 0.5f * GameManager::SizeSquare) return nullptr;
    return best;
}

void DeathReplay::Stage() {
    World::Scope in(*world_);
    // Only the board and the play display: no offers or results over what happened.
    if (GameObject* offer = scene_->Find("ReviveOffer")) offer->SetActive(false);
    if (GameObject* board = scene_->Find("PlayerBoard")) board->SetActive(false);
    if (!outline_) {
        // What ended the run stands in a ring of the record's orange on the board, and a tag
        // with its name points down at it from above, as the game marks its own things.
        GameObject* o = scene_->CreateObject("CauseRing");
        auto* r = o->AddComponent<MeshRenderer>();
        r->model = "replay_marker";
        r->castShadow = false;
        outline_ = o;
        GameObject* canvas = scene_->CreateObject("ReplayCanvas");
        canvas->AddComponent<Canvas>()->sortingOrder = 100;
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* tag = UiBuild::Node(*scene_, "CauseTag", canvas, {0, 0}, {0, 0}, {360, 104});
        tag->GetComponent<RectTransform>()->pivot = {0.5f, 1};
        GameObject* pill = UiBuild::Node(*scene_, "Pill", tag, {0.5f, 0}, {0, 0}, {360, 58});
        Panel* back = AddPanel(pill, UiStyle::NewBest);
        back->cornerRadius = 29;
        back->shadowDepth = 5;
        back->shadowColor = UiStyle::Shade(UiStyle::NewBest, 0.55f);
        UiBuild::AddText(pill, end_.name, UiStyle::CaptionSize + 4, UiStyle::TextDark, Text::Align::Center,
                         true)
            ->minFontSize = UiStyle::CaptionSize;
        UiBuild::Label(*scene_, "Arrow", tag, {0.5f, 1}, {0, 4}, {60, 48}, "\u25BC", UiStyle::BodySize + 4,
                       UiStyle::NewBest, Text::Align::Center, false);
        tag_ = tag;
        // Under the play display's distance (which ends 262 down), the skip hint under it.
        GameObject* top = UiBuild::Node(*scene_, "ReplayTag", canvas, {0.5f, 0}, {0, 276}, {420, 56});
        AddPanel(top, UiStyle::Dim)->cornerRadius = 28;
        UiBuild::AddText(top, "REPLAY \u00B7 HALF SPEED", UiStyle::CaptionSize + 2, UiStyle::Gold,
                         Text::Align::Center, true);
        GameObject* card = UiBuild::Node(*scene_, "ReplayCard", canvas, {0.5f, 1}, {0, -210}, {560, 130});
        AddCard(card)->raycastTarget = false;
        UiBuild::Label(*scene_, "Caption", card, {0.5f, 0}, {0, 12}, {520, 30}, "WHAT ENDED THE RUN",
                       UiStyle::CaptionSize, UiStyle::TextMuted, Text::Align::Center, true);
        nameText_ = UiBuild::Label(*scene_, "Name", card, {0.5f, 0}, {0, 44}, {520, 56}, end_.name,
                                   UiStyle::HeadingSize - 12, UiStyle::NewBest, Text::Align::Center, true);
        UiBuild::Label(*scene_, "Skip", canvas, {0.5f, 0}, {0, 340}, {520, 34}, "Tap to skip",
                       UiStyle::CaptionSize, UiStyle::TextLight, Text::Align::Center);
    }
    PlayerController* p = PlayerController::ins;
    if (!p) return;
    // From behind the character, a little above it, looking down the board.
    const Vec3 at = p->transform().position();
    if (CameraController* cam = CameraController::Instance) {
        cam->transform().SetPosition(at + Vec3{0, 5.5f, -10.0f});
        cam->transform().LookAt(at + Vec3{0, 0.5f, 5.0f});
    }
    GameObject* cause = FindCause();
    if (GameObject* ring = outline_.Get()) {
        ring->SetActive(cause != nullptr);
        if (cause) {
            ring->transform.SetPosition(cause->transform.position());
            // It breathes, slowly, so the eye finds it without it flashing.
            const float breath = 1 + 0.08f * Mathf::Sin(shownFor_ * 5.0f);
            ring->transform.localScale = {breath, 1, breath};
        }
    }
    if (GameObject* tag = tag_.Get()) {
        const CameraController* cam = CameraController::Instance;
        const Camera* view = cam ? cam->gameObject()->GetComponent<Camera>() : nullptr;
        Vec2 onScreen{};
        const bool shown =
            cause && view && OnScreen(*view, cause->transform.position() + Vec3{0, 1.9f, 0}, onScreen);
        tag->SetActive(shown);
        // The card under the board names the cause only while the tag cannot point at it.
        if (Text* name = nameText_.Get(); name && name->gameObject()->parent())
            name->gameObject()->parent()->SetActive(!shown);
        if (shown) {
            const Canvas* canvas = tag->GetComponentInParent<Canvas>();
            const float k = canvas ? canvas->ScaleFactor() : 1.0f;
            auto* rt = tag->GetComponent<RectTransform>();
            // Kept whole on the screen; the arrow bobs a little over the thing it names.
            const float half = rt->sizeDelta.x * 0.5f;
            const float x = std::clamp(onScreen.x / k, half + 12, Input::screenWidth() / k - half - 12);
            const float y =
                std::max(onScreen.y / k, rt->sizeDelta.y + 12) - 6 * std::abs(Mathf::Sin(shownFor_ * 4.0f));
            rt->anchoredPosition = {x, y};
        }
    }
}

bool DeathReplay::Frame(float realDt, const InputFrame& live) {
    if (!Running()) return false;
    bool skip = (live.keysDown & ((1u << unsigned(Key::Back)) | (1u << unsigned(Key::Confirm)))) != 0;
    for (int i = 0; i < live.touchCount; ++i) skip |= live.touches[std::size_t(i)].phase == TouchPhase::Began;
    if (skip) {
        Finish();
        return false;
    }
    shownFor_ += realDt;
    pending_ += realDt * kSpeed;
    while ((long long)next_ < endFrame_ && pending_ >= times_[next_]) {
        pending_ -= times_[next_];
        StepReplay();
    }
    if ((long long)next_ >= endFrame_) {
        held_ += realDt;
        if (held_ >= kHoldSeconds) {
            Finish();
            return false;
        }
    }
    Stage();
    return true;
}

void DeathReplay::Finish() {
    if (!Running()) return;
    outline_ = {};
    tag_ = {};
    nameText_ = {};
    scene_.reset();
    world_.reset();
    ads_.reset();
    sound_.reset();
    times_ = {};  // only a replay needs them
}

}  // namespace vorna
