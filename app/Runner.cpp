#include "app/Runner.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "app/DailyWindow.h"
#include "app/InputLog.h"
#include "app/StepClock.h"
#include "app/StopSignal.h"
#include "engine/DataError.h"
#include "engine/FileWriter.h"
#include "engine/FolderLock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneHash.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/bot/BotPlayer.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/scenes/DeathReplay.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/ui/PausePanel.h"
#include "platform/FrontEnd.h"
#include "platform/SdlPaths.h"

namespace vorna {
namespace {

void ChooseDataDir(const Options& o) {
    if (!o.dataDir.empty())
        Storage::SetDataDir(o.dataDir);
    else if (Storage::DirFromEnvironment().empty()) {
        std::filesystem::path pref = SdlPaths::PrefPath();
        if (!pref.empty()) Storage::SetDataDir(pref);
    }
    Prefs::Reload();
}

void ChooseAssetDir() {
    const std::filesystem::path installed = SdlPaths::InstalledAssetDir();
    if (!installed.empty()) MainSceneBuilder::SetDefaultAssetDir(installed.string());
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

}  // namespace

int Runner::Run(const Options& o, const HashSink& hashes) {
    World world;  // this run's simulation, made afresh each time (tests run several in one process)
    World::Scope in(world);
    ChooseDataDir(o);
    // One copy of the game owns a data folder; a second one stops before it reads a file.
    FolderLock lock;
    std::string lockError;
    if (!lock.Take(Storage::DataDir(), lockError)) {
        const std::string text = lockError + "; this copy stops, the one that holds it plays on";
        std::fprintf(stderr, "vorna: %s\n", text.c_str());
        if (!o.headless) FrontEnd::Alert(text);
        return kFolderInUse;
    }
    FolderLock::RemoveLeftovers(Storage::DataDir());
    ChooseAssetDir();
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
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr,
                     "vorna: --screenshot draws a window; drop --headless (SDL_VIDEODRIVER=offscreen needs "
                     "no display)\n");
        return 2;
    }
    std::unique_ptr<FrontEnd> window;
    if (!o.headless) {
        window = std::make_unique<FrontEnd>();
        if (!window->Open(o.width, o.height, false)) {
            std::fprintf(stderr, "vorna: cannot open the window: %s\n", window->error().c_str());
            return 1;
        }
        window->OpenSound();
    }

    Random::Game().Seed(seed);
    Random::Looks().Seed(seed ^ 0x9E3779B97F4A7C15ull);
    Input::Pending().screen = {float(o.width), float(o.height)};

    Scene scene;
    try {
        SceneCatalog::RegisterAll();
        MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());
        scene.LoadSceneNow("Main");
        TraceLog::Emit(
            "start", {{"seed", seed}, {"coins", CoinManager::Instance ? CoinManager::Instance->Coins() : 0}});
        // The bot plays through the input, so a replay needs no bot.
        if (o.bot && o.replay.empty()) BotPlayer::Install(scene, seed).giveUpAtRow = std::int32_t(o.botRows);
    } catch (const DataError& e) {
        std::fprintf(stderr, "vorna: bad game data: %s\n", e.what());
        return 2;
    }

    ScriptedPlayer scripted;
    std::optional<DailyWindow> daily;
    if (window && o.replay.empty()) daily.emplace(scene);
    // A replay runs to the end of its log unless told otherwise; a headless run is 10 s by
    // default and a window stays open until it is closed.
    const bool counted = o.frames || o.seconds;
    const long long frames = o.frames                           ? *o.frames
                             : o.seconds                        ? FramesFor(*o.seconds)
                             : (o.headless && o.replay.empty()) ? 600
                                                                : std::numeric_limits<long long>::max();
    // A window paces itself to real time, unless a number of frames was asked for (screenshots,
    // demos): then it steps as the headless runner does, so the run is the same run.
    const bool realTime = window && !counted;
    // A paced window turns its frame times into whole fixed steps; a replay steps as its log says.
    StepClock clock(kHeadlessStep);
    bool stop = false;
    bool wasFocused = true;
    // Headless, SIGTERM and SIGINT end the run after the frame, as closing the window does (the
    // window's own library turns them into a quit).
    std::optional<StopSignal> signals;
    if (!window) signals.emplace();
    for (long long f = 0; f < frames && !stop;) {
        if (signals && signals->Received()) break;
        float dt = kHeadlessStep;
        int steps = 1;
        if (window) {
            if (window->PollQuit()) break;
            if (realTime) dt = window->PaceFrame();
            if (!window->focused()) {  // the clock stands still while the window is in the background
                // A run being played pauses, so the player comes back to the pause window.
                if (wasFocused) PausePanel::PauseIfPlaying();
                wasFocused = false;
                clock.Reset();
                window->RunFrame(scene, dt);
                window->Present();
                continue;
            }
            wasFocused = true;
        }
        InputFrame& pending = Input::Pending();
        DeathReplay& watch = DeathReplay::Instance();
        if (watch.Running()) {  // the paused run waits while the replay plays its last seconds
            if (watch.Frame(dt, pending) && window)
                window->Draw(*watch.Shown());
            else if (window)
                window->Draw(scene);
            if (window) window->Present();
            pending.touchCount = 0;
            pending.keysDown = 0;
            ++f;
            continue;
        }
        if (realTime && o.replay.empty()) {
            steps = clock.Take(dt);
            dt = kHeadlessStep;
        }
        // The frame's input goes to its first step; the steps after it see none.
        for (int s = 0; s < steps && f < frames; ++s) {
            if (!o.replay.empty()) {
                if (!replay.Read(dt, pending, error)) {
                    if (!error.empty()) {
                        std::fprintf(stderr, "vorna: %s\n", error.c_str());
                        return 2;
                    }
                    stop = true;  // the log ended
                    break;
                }
            } else {
                if (!window) pending.screen = {float(o.width), float(o.height)};
                if (o.headless && !o.bot) scripted.Feed(f, pending);
            }
            if (daily) daily->BeforeFrame(dt, pending);
            watch.Record(dt, pending);
            if (!o.record.empty()) record.Write(dt, pending);
            watch.DeliverServices();  // the device's answers reach the game at the start of a frame
            if (window) {
                window->RunFrame(scene, dt, s + 1 == steps);
                if (daily) daily->AfterFrame();
            } else {
                scene.Step(dt);
            }
            ++f;
            // A trace or input log cut off by a full disk is worth nothing: stop and say so below.
            if (TraceLog::Failed() || record.WriteFailed()) stop = true;
            if (o.hashEvery > 0 && f % o.hashEvery == 0) {
                const std::uint64_t h = SceneHash::Of(scene), raw = SceneHash::Raw(scene);
                if (hashes)
                    hashes(f, h, raw);
                else
                    std::printf("frame %lld hash %016llx raw %016llx\n", f, (unsigned long long)h,
                                (unsigned long long)raw);
            }
            if (watch.Requested()) {
                watch.Start();
                if (window && s + 1 < steps) window->Draw(scene);
                break;
            }
            if (stop) break;
        }
        if (window && steps > 0) window->Present();
    }
    int status = 0;
    if (!o.screenshot.empty() && !window->WritePng(o.screenshot)) {
        std::fprintf(stderr, "vorna: cannot write the screenshot: %s\n", window->error().c_str());
        status = 1;
    }
    if (DeathReplay::Instance().Running()) {  // a replay still playing puts the paused run back
        DeathReplay::Instance().Finish();
        if (window) window->Draw(scene);  // the window forgets the replay's scene
    }
    if (!o.trace.empty() && !TraceLog::Close(&error)) {
        std::fprintf(stderr, "vorna: cannot write the trace %s: %s\n", o.trace.c_str(), error.c_str());
        status = 1;
    }
    if (!o.record.empty() && !record.CloseWrite(error)) {
        std::fprintf(stderr, "vorna: %s (%s)\n", error.c_str(), o.record.c_str());
        status = 1;
    }
    FileWriter::Flush();  // the last coins and saves are on disk before the process ends
    return status;
}

}  // namespace vorna
