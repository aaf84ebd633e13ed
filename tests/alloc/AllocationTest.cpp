// Counts heap allocations by replacing the global operator new, so it has a binary of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "bench/PlayFrames.h"
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/flow/GameManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "support/TestDir.h"

#include "bench/FrameThreadAllocations.h"

namespace vorna {
namespace {

// A behaviour that keeps a routine going and moves, so triggers and routines are exercised.
class Pacer : public Behaviour {
public:
    void Start() override { StartRoutine(Loop()); }
    void Update() override { transform().localPosition.z += Time::deltaTime(); }
    Routine Loop() {
        for (;;) {
            co_await Wait::Seconds(0.1f);
            co_await Wait::Frame();
            co_await Wait::EndOfFrame();
        }
    }
};

TEST(Allocation, EmptySceneStepAllocatesNothingOnceWarm) {
    Scene scene;
    for (int i = 0; i < 10; ++i) scene.Step(1.0f / 60);
    long before = bench::Allocations();
    for (int i = 0; i < 1000; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(bench::Allocations() - before, 0);
}

TEST(Allocation, BusySceneStepAllocatesNothingOnceWarm) {
    Log::SetEcho(false);
    Scene scene;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = scene.CreateObject("pacer");
        o->transform.localPosition = {float(i % 3), 0, float(i)};
        o->AddComponent<Pacer>();
        Collider::MakeBox(o->AddComponent<Collider>(), {1, 1, 1});
    }
    for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60);
    long before = bench::Allocations();
    for (int i = 0; i < 1000; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(bench::Allocations() - before, 0);
}

#if defined(__SANITIZE_ADDRESS__)
#define VORNA_HEAP_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNA_HEAP_FRAMES 1
#endif
#endif

struct PlayCounts {
    long playFrames = 0, playAllocations = 0, restarts = 0, deaths = 0, deathAllocations = 0, furthestRow = 0;
};

// The game itself, freshly loaded in this process, with the bot playing `frames` frames and giving
// each run up past `giveUpAtRow` (0: never); allocations counted by kind of frame.
static PlayCounts PlayTheGame(const char* name, int giveUpAtRow, int frames) {
    Log::SetEcho(false);
    const auto dir = TestDir(name);
    std::filesystem::remove_all(dir);
    Storage::SetDataDir(dir);
    Prefs::Reload();
    Random::Game().Seed(3);
    SceneCatalog::RegisterAll();
    MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    Scene scene;
    scene.LoadSceneNow("Main");
    BotPlayer::Install(scene, 3).giveUpAtRow = giveUpAtRow;
    Input::Pending().screen = {720, 1280};
    for (int i = 0; i < 600; ++i) scene.Step(1.0f / 60);  // the first run's set-up when play begins

    bench::PlayFrames sorter(scene);
    PlayCounts c;
    for (int i = 0; i < frames; ++i) {
        const long before = bench::Allocations();
        sorter.Begin();
        scene.Step(1.0f / 60);
        const bench::PlayFrames::Kind kind = sorter.End();
        c.restarts += kind == bench::PlayFrames::Kind::Restart;
        if (GameManager::Instance)
            c.furthestRow = std::max<long>(c.furthestRow, GameManager::Instance->PlayerRow());
        if (kind == bench::PlayFrames::Kind::Death) {
            ++c.deaths;
            c.deathAllocations += bench::Allocations() - before;
        }
        if (kind != bench::PlayFrames::Kind::Play) continue;
        ++c.playFrames;
        c.playAllocations += bench::Allocations() - before;
    }
    return c;
}

// Several runs: no frame of play allocates, nor the frame of a death, which banks the run and
// hands both saves to the writer. Restarts may (a scene load).
TEST(Allocation, FramesOfPlayAndDeathsAllocateNothing) {
#if defined(VORNA_HEAP_FRAMES)
    GTEST_SKIP() << "under the address sanitizer coroutine frames come straight from the heap";
#endif
    const PlayCounts c = PlayTheGame("Allocation.FramesOfPlay", 120, 24000);
    EXPECT_GT(c.restarts, 0) << "the bot played more than one run";
    EXPECT_GT(c.playFrames, 15000);
    EXPECT_EQ(c.playAllocations, 0) << "in " << c.playFrames << " frames of play";
    EXPECT_GT(c.deaths, 1);
    EXPECT_EQ(c.deathAllocations, 0) << "in " << c.deaths << " deaths";
}

// The launch's first run, ten minutes long and busier than any the process saw before: what its
// routines and pools need was set aside at the scene load.
TEST(Allocation, ALongFirstRunAllocatesNothingInPlay) {
#if defined(VORNA_HEAP_FRAMES)
    GTEST_SKIP() << "under the address sanitizer coroutine frames come straight from the heap";
#endif
    const PlayCounts c = PlayTheGame("Allocation.LongFirstRun", 0, 36000);
    EXPECT_EQ(c.restarts, 0);
    EXPECT_GT(c.furthestRow, 1000);
    EXPECT_EQ(c.playAllocations, 0) << "in " << c.playFrames << " frames of play";
}

TEST(Allocation, AChangedPrefAllocatesNothingOnTheFrameThread) {
    const auto dir = TestDir("Allocation.Prefs");
    std::filesystem::remove_all(dir);
    Storage::SetDataDir(dir);
    Prefs::Reload();
    Prefs::SetInt("VORNA_COINS", 1);  // the key is made once
    const long before = bench::Allocations();
    for (int coins = 2; coins < 500; ++coins) Prefs::SetInt("VORNA_COINS", coins);
    EXPECT_EQ(bench::Allocations() - before, 0);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 499);
}

}  // namespace
}  // namespace vorna
