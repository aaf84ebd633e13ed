#include "app/Runner.h"

#include <cstdio>
#include <limits>
#include <optional>

#include "app/InputLog.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneHash.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/BotPlayer.h"
#include "game/player/CoinManager.h"
#include "game/scenes/DataError.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/SimulatedAdService.h"
#include "game/services/TraceLog.h"
#include "platform/SdlPaths.h"

namespace vorna {
namespace {

void ChooseDataDir(const Options& o) {
    if (!o.dataDir.empty()) Storage::SetDataDir(o.dataDir);
    else if (Storage::DirFromEnvironment().empty()) {
        std::filesystem::path pref = SdlPaths::PrefPath();
        if (!pref.empty()) Storage::SetDataDir(pref);
    }
    Prefs::Reload();
}

// Without the bot, a headless run presses the play control once the start screen is up, as a
// person would, then hops in a fixed zig-zag (a tap every half second, right then left).
struct ScriptedPlayer {
    std::optional<Vec2> lift;  // a tap lifts its finger the frame after

    void Feed(long long frame, InputFrame& pending) {
        if (lift) {
            pending.AddTouch(0, TouchPhase::Ended, *lift);
            lift.reset();
        }
        GameManager* gm = GameManager::Instance;
        if (!gm || frame % 30 != 29) return;
        if (gm->GameState() == GameState::Prepare) {
            pending.PressKey(Key::Confirm);
        } else if (gm->GameState() == GameState::Playing) {
            const bool right = (frame / 30) % 2 == 0;
            lift = Vec2{pending.screen.x * (right ? 0.75f : 0.25f), pending.screen.y * 0.5f};
            pending.AddTouch(0, TouchPhase::Began, *lift);
        }
    }
};

// What lives for the whole process starts afresh with each run (tests run several in one process).
void ResetProcessState() {
    GameManager::isRestart = false;
    GameManager::GameCount = 0;
    SimulatedAdService& ads = SimulatedAdService::Default();
    if (ads.Pending()) ads.Close();
    ads.calls.clear();
}

}  // namespace

int Runner::Run(const Options& o, const HashSink& hashes) {
    ChooseDataDir(o);
    Log::OpenFile(Storage::DataDir() / "vorna.log");

    InputLog replay, record;
    std::string error;
    std::uint64_t seed = o.seed;
    if (!o.replay.empty()) {
        if (!replay.OpenForRead(o.replay, error)) {
            std::fprintf(stderr, "vorna: %s\n", error.c_str());
            return 2;
        }
        if (!o.seedGiven) seed = replay.seed();
    }
    if (!o.record.empty() && !record.OpenForWrite(o.record, seed, error)) {
        std::fprintf(stderr, "vorna: %s\n", error.c_str());
        return 2;
    }
    if (!o.trace.empty() && !TraceLog::Open(o.trace)) {
        std::fprintf(stderr, "vorna: cannot write the trace %s\n", o.trace.c_str());
        return 2;
    }
    if (!o.headless) {
        std::fprintf(stderr, "vorna: the window is not available yet; use --headless\n");
        return 2;
    }

    Random::Game().Seed(seed);
    Random::Looks().Seed(seed ^ 0x9E3779B97F4A7C15ull);
    Time::Reset();
    Input::Reset();
    Input::Pending().screen = {float(o.width), float(o.height)};

    Scene scene;
    try {
        SceneCatalog::RegisterAll();
        MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());
        ResetProcessState();
        scene.LoadSceneNow("Main");
        TraceLog::Emit("start", {{"seed", seed}, {"coins", CoinManager::Instance ? CoinManager::Instance->Coins() : 0}});
        // The bot plays through the input, so a replay needs no bot.
        if (o.bot && o.replay.empty()) BotPlayer::Install(scene, seed);
    } catch (const DataError& e) {
        std::fprintf(stderr, "vorna: bad game data: %s\n", e.what());
        return 2;
    }

    ScriptedPlayer scripted;
    // A replay runs to the end of its log unless told otherwise; a headless run is 10 s by default.
    const long long frames = o.frames    ? *o.frames
                             : o.seconds ? FramesFor(*o.seconds)
                             : o.replay.empty() ? 600
                                                : std::numeric_limits<long long>::max();
    for (long long f = 0; f < frames; ++f) {
        float dt = kHeadlessStep;
        InputFrame& pending = Input::Pending();
        if (!o.replay.empty()) {
            if (!replay.Read(dt, pending, error)) {
                if (!error.empty()) {
                    std::fprintf(stderr, "vorna: %s\n", error.c_str());
                    return 2;
                }
                break;  // the log ended
            }
        } else {
            pending.screen = {float(o.width), float(o.height)};
            if (o.headless && !o.bot) scripted.Feed(f, pending);
        }
        if (!o.record.empty()) record.Write(dt, pending);
        scene.Step(dt);
        if (o.hashEvery > 0 && (f + 1) % o.hashEvery == 0) {
            std::uint64_t h = SceneHash::Of(scene);
            if (hashes) hashes(f + 1, h);
            else std::printf("frame %lld hash %016llx\n", f + 1, (unsigned long long)h);
        }
    }
    TraceLog::Close();
    return 0;
}

}  // namespace vorna
