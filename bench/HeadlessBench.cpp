// The headless game with the bot playing: frame cost, heap allocations per frame once warm,
// start-up time and peak memory. Prints its figures; asserts nothing.
//   build/release/bench/HeadlessBench [frames]
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/player/BotPlayer.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    using namespace vorna;
    using Clock = std::chrono::steady_clock;
    const long long frames = argc > 1 ? std::atoll(argv[1]) : 36000;
    const long long warm = 600;
    Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "vorna-headless-bench";
    std::filesystem::remove_all(dir);
    Storage::SetDataDir(dir);
    Random::Game().Seed(3);

    const auto t0 = Clock::now();
    SceneCatalog::RegisterAll();
    MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());
    Scene scene;
    scene.LoadSceneNow("Main");
    BotPlayer::Install(scene, 3);
    Input::Pending().screen = {720, 1280};
    scene.Step(1.0f / 60);
    const double startupMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();

    for (long long f = 1; f < warm; ++f) scene.Step(1.0f / 60);
    bool loaded = false;
    scene.sceneLoaded.Subscribe([&](const std::string&) { loaded = true; });
    long long allocs = 0, playAllocs = 0, playFrames = 0, allocatingFrames = 0;
    const auto t1 = Clock::now();
    for (long long f = warm; f < frames; ++f) {
        const long long before = g_allocations.load();
        loaded = false;
        scene.Step(1.0f / 60);
        const long long n = g_allocations.load() - before;
        allocs += n;
        if (loaded) continue;  // a restart rebuilds the scene
        ++playFrames;
        playAllocs += n;
        allocatingFrames += n > 0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t1).count();
    const long long timed = frames - warm;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double frameUs = seconds * 1e6 / double(timed);
    std::printf("headless Main scene with the bot, %lld frames after %lld warm-up frames\n", timed, warm);
    std::printf("start-up to the first frame  %8.2f ms\n", startupMs);
    std::printf("frame                        %8.2f us  (%.4f %% of a 30 fps frame)\n", frameUs,
                frameUs / 33333.3 * 100.0);
    std::printf("heap allocations per frame   %8.4f  (%lld in all, scene reloads at restarts included)\n",
                double(allocs) / double(timed), allocs);
    std::printf("  in frames of play          %8.4f  (%lld allocations in %lld of %lld frames)\n",
                double(playAllocs) / double(playFrames), playAllocs, allocatingFrames, playFrames);
    std::printf("runs played                  %8d\n", BotPlayer::Instance ? BotPlayer::Instance->runs() : 0);
    std::printf("peak resident memory         %8.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
