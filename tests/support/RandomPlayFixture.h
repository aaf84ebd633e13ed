#pragma once
// Sessions of the shipped main scene played by the random player, frame by frame as the runner
// steps it (the death replay included), with the soak invariants checked after every frame; each
// session starts from a fresh process state and a data folder of its own, as a new installation.
// VORNA_SOAK_SEEDS=first:count and VORNA_SOAK_FRAMES=n play more while hunting;
// VORNA_SOAK_PACE=x makes the player act x times as often, VORNA_SOAK_SCREEN=WxH plays on another
// screen; VORNA_SOAK_VERBOSE=1 prints what each session went through, VORNA_SOAK_TRACE_FROM=frame
// the character's state from that frame on.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileWriter.h"
#include "engine/SceneHash.h"
#include "game/flow/ServiceInbox.h"
#include "game/scenes/DeathReplay.h"
#include "support/CapturingShareService.h"
#include "support/RandomPlayer.h"
#include "support/ShippedSceneFixture.h"
#include "support/SoakWatch.h"

namespace vorna {

class RandomPlayFixture : public ShippedSceneFixture {
protected:
    RandomPlayFixture() : ShippedSceneFixture(false) {}
    /// What a front end adds around each frame (the window's daily run).
    class FrameHooks {
    public:
        virtual ~FrameHooks() = default;
        /// The session's scene was built.
        virtual void Begin(Scene&) {}
        virtual void Before(float& /*dt*/, InputFrame& /*pending*/) {}
        virtual void After() {}
        /// Before the session's scene goes.
        virtual void End() {}
        /// A button the random player goes for (empty: none).
        virtual std::string Favourite() const { return {}; }
    };

    void TearDown() override {
        DeathReplay::Instance().Finish();
        ServiceInbox::Clear();
        ShareService::Install(nullptr);
        ShippedSceneFixture::TearDown();
    }

    struct Session {
        std::string failure;
        std::vector<std::uint64_t> hashes;  // one a second
        std::string summary;
    };

    /// A fresh process state and a session of `frames` frames from the start screen.
    Session Play(std::uint64_t playSeed, long long frames, FrameHooks* hooks = nullptr) {
        TearDown();
        FileWriter::Flush();  // the last session's writes land before its folder is cleared
        seed = playSeed;
        SetUp();
        // A folder of its own, as a new installation: services that read their file once per
        // folder (the daily reward) start afresh too.
        dataDir /= "session-" + std::to_string(++sessions_);
        std::filesystem::create_directories(dataDir);
        Storage::SetDataDir(dataDir);
        Prefs::Reload();
        Random::Looks().Seed(playSeed ^ 0x9E3779B97F4A7C15ull);
        share_ = test::CapturingShareService{};
        ShareService::Install(&share_);  // the results' share panel, as on the desktop
        scene->LoadSceneNow("Main");
        if (hooks) hooks->Begin(*scene);

        Session s;
        test::RandomPlayer player(playSeed * 7919 + 1);
        if (hooks) player.Favour(hooks->Favourite());
        if (const char* pace = std::getenv("VORNA_SOAK_PACE")) player.SetPace(float(std::atof(pace)));
        test::SoakWatch watch;
        Vec2 screen = kScreen;  // VORNA_SOAK_SCREEN=WxH plays on another screen
        if (const char* size = std::getenv("VORNA_SOAK_SCREEN"))
            if (float w = 0, h = 0; std::sscanf(size, "%fx%f", &w, &h) == 2 && w > 0 && h > 0)
                screen = {w, h};
        Input::Pending().screen = screen;
        DeathReplay& replay = DeathReplay::Instance();
        long long stepped = 0;  // frames of the game itself, a replay's pictures left out
        for (long long f = 0; f < frames; ++f) {
            InputFrame& pending = Input::Pending();
            pending.screen = screen;
            player.Fill(*scene, pending, f);
            std::string broke;
            try {
                float dt = kStep;
                if (hooks) hooks->Before(dt, pending);
                if (replay.Running()) {  // the paused run waits while the replay plays
                    replay.Frame(dt, pending);
                    pending.touchCount = 0;
                    pending.keysDown = 0;
                    continue;
                }
                replay.Record(dt, pending);
                replay.DeliverServices();
                scene->Step(dt);
                if (hooks) hooks->After();
                // A replay that starts now stands in for the game's statics: look at the game again
                // once it has ended.
                if (replay.Requested()) replay.Start();
                if (!replay.Running()) broke = watch.Check(*scene);
                if (f >= traceFrom) TraceCharacter(f);
            } catch (const std::exception& e) {
                broke = std::string("an exception: ") + e.what();
            }
            if (!broke.empty()) {
                s.failure = "seed " + std::to_string(playSeed) + ", frame " + std::to_string(f) + ": " +
                            broke + "\nthe last inputs:\n" + player.LastInputs();
                break;
            }
            if (++stepped % 60 == 0) s.hashes.push_back(SceneHash::Of(*scene));
        }
        s.summary = watch.Summary() + "\n" + player.Counts();
        if (hooks) hooks->End();
        return s;
    }

    int sessions_ = 0;
    test::CapturingShareService share_;
    const long long traceFrom = EnvNumber("VORNA_SOAK_TRACE_FROM", LLONG_MAX);

    // The character's state, one line a frame, for the hunt of a failure.
    static void TraceCharacter(long long f) {
        const PlayerController* q = PlayerController::ins;
        if (!q) return;
        const Vec3 a = q->transform().position();
        std::printf(
            "frame %lld at %.3f %.3f %.3f tile %d %d jump %d back %d push %d wrap %d pull %d immortal %d "
            "dead %d hops %zu back hops %zu mana %.1f time scale %.1f touches %d keys %u\n",
            f, double(a.x), double(a.y), double(a.z), q->LocalPos[0], q->LocalPos[1], q->IsJump, q->IsBack,
            q->IsPushBack, q->isCross, q->IsPull, q->IsImmortal, q->IsDead(), q->JumpList.size(),
            q->JumpBackList.size(), double(q->CurrentMP), double(Time::timeScale()),
            Input::Current().touchCount, Input::Current().keysDown);
    }

    /// The seeds to play: the given table, or VORNA_SOAK_SEEDS=first:count.
    static std::vector<std::uint64_t> Seeds(std::vector<std::uint64_t> table) {
        const char* range = std::getenv("VORNA_SOAK_SEEDS");
        if (!range) return table;
        const std::string r = range;
        const std::size_t colon = r.find(':');
        const std::uint64_t first = std::stoull(r.substr(0, colon));
        const std::uint64_t count = colon == std::string::npos ? 1 : std::stoull(r.substr(colon + 1));
        table.clear();
        for (std::uint64_t i = 0; i < count; ++i) table.push_back(first + i);
        return table;
    }
    static void Report(std::uint64_t seed, const Session& s) {
        if (std::getenv("VORNA_SOAK_VERBOSE"))
            std::printf("seed %llu: %s\n", (unsigned long long)seed, s.summary.c_str());
    }

    static long long EnvNumber(const char* name, long long fallback) {
        const char* v = std::getenv(name);
        return v && *v ? std::atoll(v) : fallback;
    }
};

}  // namespace vorna
