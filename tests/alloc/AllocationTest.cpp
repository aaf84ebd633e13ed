// Counts heap allocations by replacing the global operator new, so it has a binary of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "bench/PlayFrames.h"
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/player/BotPlayer.h"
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
    Time::Reset();
    Scene scene;
    for (int i = 0; i < 10; ++i) scene.Step(1.0f / 60);
    long before = bench::Allocations();
    for (int i = 0; i < 1000; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(bench::Allocations() - before, 0);
}

TEST(Allocation, BusySceneStepAllocatesNothingOnceWarm) {
    Time::Reset();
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

// The game itself with the bot playing several runs: no frame of play allocates, nor the frame of
// a death, which banks the run and hands both saves to the writer. Restarts may (a scene load).
TEST(Allocation, FramesOfPlayAndDeathsAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer coroutine frames come straight from the heap";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "under the address sanitizer coroutine frames come straight from the heap";
#endif
#endif
    Time::Reset();
    Input::Reset();
    Log::SetEcho(false);
    const auto dir = TestDir("Allocation.FramesOfPlay");
    std::filesystem::remove_all(dir);
    Storage::SetDataDir(dir);
    Prefs::Reload();
    Random::Game().Seed(3);
    SceneCatalog::RegisterAll();
    MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    Scene scene;
    scene.LoadSceneNow("Main");
    BotPlayer::Install(scene, 3).giveUpAtRow = 120;  // several runs, with their deaths and restarts
    Input::Pending().screen = {720, 1280};
    for (int i = 0; i < 600; ++i) scene.Step(1.0f / 60);  // the first run's set-up when play begins

    bench::PlayFrames sorter(scene);
    long playFrames = 0, playAllocations = 0, restarts = 0, deaths = 0, deathAllocations = 0;
    for (int i = 0; i < 24000; ++i) {
        const long before = bench::Allocations();
        sorter.Begin();
        scene.Step(1.0f / 60);
        const bench::PlayFrames::Kind kind = sorter.End();
        restarts += kind == bench::PlayFrames::Kind::Restart;
        if (kind == bench::PlayFrames::Kind::Death) {
            ++deaths;
            deathAllocations += bench::Allocations() - before;
        }
        if (kind != bench::PlayFrames::Kind::Play) continue;
        ++playFrames;
        playAllocations += bench::Allocations() - before;
    }
    EXPECT_GT(restarts, 0) << "the bot played more than one run";
    EXPECT_GT(playFrames, 15000);
    EXPECT_EQ(playAllocations, 0) << "in " << playFrames << " frames of play";
    EXPECT_GT(deaths, 1);
    EXPECT_EQ(deathAllocations, 0) << "in " << deaths << " deaths";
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
