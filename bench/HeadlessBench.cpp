// The headless game with the bot playing: frame cost (mean, median, p99, p99.9 and the worst
// frame with what happened in it), heap allocations of the frame thread by kind of frame,
// start-up time, peak memory and how fast the file writer got changes to the disk. Prints its
// figures; asserts nothing.
//   build/release/bench/HeadlessBench [frames]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "bench/PlayFrames.h"
#include "engine/FileWriter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/BotPlayer.h"
#include "game/player/CoinManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"

#include "bench/FrameThreadAllocations.h"

namespace {
using vorna::bench::PlayFrames;

struct Frame {
    double us = 0;
    long long index = 0;
    long long allocations = 0;
    long long objects = 0;  // net change of the scene's objects
    int rows = 0;           // rows the board built
    int coins = 0;          // balance changes, each handed to the file writer
    long switches = 0;      // times the system took the thread off the processor
    PlayFrames::Kind kind = PlayFrames::Kind::Play;
};

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, std::size_t(p / 100.0 * double(sorted.size())))];
}
}  // namespace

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
    PlayFrames sorter(scene);
    int coinChanges = 0;
    const EventToken coinToken = CoinManager::CoinsUpdated.Subscribe([&](std::int32_t) { ++coinChanges; });
    std::vector<Frame> log;
    log.reserve(std::size_t(frames));
    FileWriter::ResetStats();
    const auto t1 = Clock::now();
    for (long long f = warm; f < frames; ++f) {
        Frame fr;
        fr.index = f;
        const long long allocations = bench::Allocations();
        const long long objects = (long long)scene.Objects().size();
        const int row = GameManager::Instance ? GameManager::Instance->rowIndex : 0;
        coinChanges = 0;
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        sorter.Begin();
        const auto a = Clock::now();
        scene.Step(1.0f / 60);
        fr.us = std::chrono::duration<double, std::micro>(Clock::now() - a).count();
        fr.kind = sorter.End();
        fr.allocations = bench::Allocations() - allocations;
        fr.objects = (long long)scene.Objects().size() - objects;
        fr.rows = GameManager::Instance ? GameManager::Instance->rowIndex - row : 0;
        fr.coins = coinChanges;
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        fr.switches = after.ru_nivcsw - before.ru_nivcsw;
        log.push_back(fr);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t1).count();
    CoinManager::CoinsUpdated.Unsubscribe(coinToken);
    FileWriter::Flush();
    const FileWriter::Stats writes = FileWriter::GetStats();
    const long long timed = frames - warm;

    std::vector<double> times;  // every frame but restarts
    long long count[4] = {}, allocs[4] = {}, allocating[4] = {};
    const Frame* worst = nullptr;
    std::vector<const Frame*> byTime;
    for (const Frame& fr : log) {
        const int k = int(fr.kind);
        ++count[k];
        allocs[k] += fr.allocations;
        allocating[k] += fr.allocations > 0;
        if (fr.kind == PlayFrames::Kind::Restart) continue;
        times.push_back(fr.us);
        byTime.push_back(&fr);
        if (!worst || fr.us > worst->us) worst = &fr;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double sumUs = 0;  // the frames' own times, without the counting around them
    for (const Frame& fr : log) sumUs += fr.us;
    const double frameUs = sumUs / double(timed);
    const double median = Percentile(times, 50);
    std::printf("headless Main scene with the bot, %lld frames after %lld warm-up frames\n", timed, warm);
    std::printf("start-up to the first frame  %8.2f ms\n", startupMs);
    std::printf("frame (mean, all frames)     %8.2f us  (%.4f %% of a 30 fps frame; %.2f us with the counting)\n", frameUs,
                frameUs / 33333.3 * 100.0, seconds * 1e6 / double(timed));
    std::printf("frames but restarts: median  %8.2f us   p99 %.2f us   p99.9 %.2f us   worst %.2f us (%.1f x the median)\n",
                median, Percentile(times, 99), Percentile(times, 99.9), worst ? worst->us : 0.0,
                worst && median > 0 ? worst->us / median : 0.0);
    std::sort(byTime.begin(), byTime.end(), [](const Frame* a, const Frame* b) { return a->us > b->us; });
    std::vector<double> steady;  // the frames the system left alone
    for (const Frame* fr : byTime)
        if (!fr->switches) steady.push_back(fr->us);
    std::printf("  frames the system left alone (%zu): p99.9 %.2f us, worst %.2f us (%.1f x the median)\n", steady.size(),
                Percentile(steady, 99.9), steady.empty() ? 0.0 : steady.front(),
                steady.empty() || median <= 0 ? 0.0 : steady.front() / median);
    int shown = 0;
    for (std::size_t i = 0; i < byTime.size() && shown < 5; ++i) {
        const Frame& w = *byTime[i];
        if (w.switches && i > 0) continue;  // after the worst, only frames with a cause of their own
        ++shown;
        std::printf("  %s %8.2f us: frame %lld, a %s frame: %lld allocations, %+lld objects, %d rows built, %d coin changes%s\n",
                    i == 0 ? "the worst" : "     then", w.us, w.index, PlayFrames::kNames[int(w.kind)], w.allocations,
                    w.objects, w.rows, w.coins, w.switches ? ", taken off the processor by the system" : "");
    }
    std::printf("heap allocations of the frame thread, by kind of frame:\n");
    for (int k = 0; k < 4; ++k)
        std::printf("  %-8s %7lld frames  %8lld allocations in %lld frames\n", PlayFrames::kNames[k], count[k], allocs[k],
                    allocating[k]);
    std::printf("runs played                  %8d\n", BotPlayer::Instance ? BotPlayer::Instance->runs() : 0);
    std::printf("file writer                  %8llu writes, %llu failed; worst change-to-disk %.2f ms, worst write %.2f ms\n",
                (unsigned long long)writes.writes, (unsigned long long)writes.failures, writes.worstLatencyMs,
                writes.worstWriteMs);
    std::printf("peak resident memory         %8.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
