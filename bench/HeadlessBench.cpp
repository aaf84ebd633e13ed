// The headless game with the bot playing: frame cost (mean, median, p99, p99.9 and the worst
// frames with what happened in them), heap allocations of the frame thread by kind of frame,
// start-up time, peak memory and how fast the file writer got changes to the disk. Prints its
// figures; asserts nothing.
//
// The session is played twice in one process: once with the bot, then once more with the bot's
// input handed in frame by frame and no bot, so that the game's own frames are timed without the
// planner's (a person taps instead). Beside each frame's wall time it takes the thread's own
// processor time and the times the system took the thread off the processor, so that the game's
// own slow frames can be told from a busy machine's. The replay is played three times and each
// frame's least time taken: a busy machine rarely slows the same frame in all three, the game's
// own slow frames are slow every time.
//   build/release/bench/HeadlessBench [frames] [--bot-rows N] [--frames-to FILE]
// --bot-rows N: the bot gives each run up past row N, so the session holds deaths and restarts.
// --frames-to FILE: one line per frame of the game alone (index, kind, wall us, thread us,
// switches, allocations, objects, rows built, coin changes; times the least of the replays), to
// find the game's own slow frames.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/PlayFrames.h"
#include "engine/FileWriter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"

#include "bench/FrameThreadAllocations.h"

namespace {
using namespace vorna;
using vorna::bench::PlayFrames;
using Clock = std::chrono::steady_clock;

struct Frame {
    double us = 0;
    double cpuUs = 0;  // the thread's own processor time
    long long index = 0;
    long long allocations = 0;
    long long objects = 0;  // net change of the scene's objects
    int rows = 0;           // rows the board built
    int coins = 0;          // balance changes, each handed to the file writer
    long switches = 0;      // times the system took the thread off the processor
    PlayFrames::Kind kind = PlayFrames::Kind::Play;
};

struct Session {
    std::vector<InputFrame> inputs;  // what each frame took in
    std::vector<int> boardRows;      // the board's row after each frame, to check the replay
    std::vector<Frame> log;          // the timed frames
    double startupMs = 0, seconds = 0;
    int runs = 0;
    FileWriter::Stats writes;
};

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, std::size_t(p / 100.0 * double(sorted.size())))];
}

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Plays `frames` frames from a fresh data folder and times those after `warm`: with the bot, or
// handing in `replay`'s input.
Session Play(long long frames, long long warm, int botRows, const std::vector<InputFrame>* replay) {
    Session s;
    const auto dir = std::filesystem::temp_directory_path() / "vorna-headless-bench";
    FileWriter::Flush();
    std::filesystem::remove_all(dir);
    Storage::SetDataDir(dir);
    Prefs::Reload();
    Time::Reset();
    Input::Reset();
    Random::Game().Seed(3);
    s.inputs.reserve(std::size_t(frames));
    s.boardRows.reserve(std::size_t(frames));
    s.log.reserve(std::size_t(frames));

    const auto t0 = Clock::now();
    Scene scene;
    scene.LoadSceneNow("Main");
    if (!replay) BotPlayer::Install(scene, 3).giveUpAtRow = botRows;
    Input::Pending().screen = {720, 1280};
    PlayFrames sorter(scene);
    int coinChanges = 0;
    const EventToken coinToken = CoinManager::CoinsUpdated.Subscribe([&](std::int32_t) { ++coinChanges; });
    Clock::time_point t1{};
    for (long long f = 0; f < frames; ++f) {
        if (f == warm) {
            FileWriter::ResetStats();
            t1 = Clock::now();
        }
        if (replay)
            Input::Submit((*replay)[std::size_t(f)]);
        else
            s.inputs.push_back(Input::Pending());
        Frame fr;
        fr.index = f;
        const long long allocations = bench::Allocations();
        const long long objects = (long long)scene.Objects().size();
        const int row = GameManager::Instance ? GameManager::Instance->rowIndex : 0;
        coinChanges = 0;
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        sorter.Begin();
        const double cpu = ThreadMicroseconds();
        const auto a = Clock::now();
        scene.Step(1.0f / 60);
        fr.us = std::chrono::duration<double, std::micro>(Clock::now() - a).count();
        fr.cpuUs = ThreadMicroseconds() - cpu;
        fr.kind = sorter.End();
        if (f == 0) s.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        fr.allocations = bench::Allocations() - allocations;
        fr.objects = (long long)scene.Objects().size() - objects;
        fr.rows = GameManager::Instance ? GameManager::Instance->rowIndex - row : 0;
        fr.coins = coinChanges;
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        fr.switches = after.ru_nivcsw - before.ru_nivcsw;
        s.boardRows.push_back(GameManager::Instance ? GameManager::Instance->rowIndex : 0);
        if (f >= warm) s.log.push_back(fr);
    }
    s.seconds = std::chrono::duration<double>(Clock::now() - t1).count();
    s.runs = BotPlayer::Instance ? BotPlayer::Instance->runs() : 0;
    CoinManager::CoinsUpdated.Unsubscribe(coinToken);
    FileWriter::Flush();
    s.writes = FileWriter::GetStats();
    return s;
}

void PrintSpread(const char* what, const std::vector<double>& us) {
    const double median = Percentile(us, 50),
                 worst = us.empty() ? 0 : *std::max_element(us.begin(), us.end());
    const double p999 = Percentile(us, 99.9);
    std::printf(
        "  %-12s median %7.2f us   p99 %7.2f us   p99.9 %7.2f us (%.1f x the median)   worst %7.2f us\n",
        what, median, Percentile(us, 99), p999, median > 0 ? p999 / median : 0.0, worst);
}

void Report(const char* title, const Session& s) {
    std::vector<double> times, cpuTimes, deathTimes, deathCpu,
        steady;  // frames but restarts; deaths; left alone
    long long count[4] = {}, allocs[4] = {}, allocating[4] = {};
    std::vector<const Frame*> byTime;
    double sumUs = 0;  // the frames' own times, without the counting around them
    for (const Frame& fr : s.log) {
        const int k = int(fr.kind);
        ++count[k];
        allocs[k] += fr.allocations;
        allocating[k] += fr.allocations > 0;
        sumUs += fr.us;
        if (fr.kind == PlayFrames::Kind::Restart) continue;
        times.push_back(fr.us);
        cpuTimes.push_back(fr.cpuUs);
        if (!fr.switches) steady.push_back(fr.us);
        if (fr.kind == PlayFrames::Kind::Death) {
            deathTimes.push_back(fr.us);
            deathCpu.push_back(fr.cpuUs);
        }
        byTime.push_back(&fr);
    }
    const double timed = double(s.log.size());
    const double frameUs = sumUs / timed;
    std::printf("%s: %zu frames after the warm-up\n", title, s.log.size());
    std::printf("  start-up to the first frame %.2f ms\n", s.startupMs);
    std::printf("  frame (mean, all frames) %.2f us (%.4f %% of a 30 fps frame; %.2f us with the counting)\n",
                frameUs, frameUs / 33333.3 * 100.0, s.seconds * 1e6 / timed);
    std::printf("  frames but restarts (%zu, of which %zu the system left alone):\n", times.size(),
                steady.size());
    PrintSpread("wall time", times);
    PrintSpread("thread time", cpuTimes);
    PrintSpread("left alone", steady);
    if (!deathTimes.empty()) {
        std::printf("  deaths (%zu):\n", deathTimes.size());
        PrintSpread("wall time", deathTimes);
        PrintSpread("thread time", deathCpu);
    }
    // The slowest frames by the thread's own time: a frame the system preempted is slow on the
    // clock on the wall but not here.
    std::sort(byTime.begin(), byTime.end(),
              [](const Frame* a, const Frame* b) { return a->cpuUs > b->cpuUs; });
    for (std::size_t i = 0; i < byTime.size() && i < 5; ++i) {
        const Frame& w = *byTime[i];
        std::printf(
            "  %s thread %7.2f us (wall %7.2f us): frame %lld, a %s frame: %lld allocations, %+lld objects, "
            "%d rows "
            "built, %d coin changes%s\n",
            i == 0 ? "the worst" : "     then", w.cpuUs, w.us, w.index, PlayFrames::kNames[int(w.kind)],
            w.allocations, w.objects, w.rows, w.coins,
            w.switches ? ", taken off the processor by the system" : "");
    }
    std::printf("  heap allocations of the frame thread, by kind of frame:\n");
    for (int k = 0; k < 4; ++k)
        std::printf("    %-8s %7lld frames  %8lld allocations in %lld frames\n", PlayFrames::kNames[k],
                    count[k], allocs[k], allocating[k]);
    std::printf("  file writer %llu writes, %llu failed; worst change-to-disk %.2f ms, worst write %.2f ms\n",
                (unsigned long long)s.writes.writes, (unsigned long long)s.writes.failures,
                s.writes.worstLatencyMs, s.writes.worstWriteMs);
}
}  // namespace

int main(int argc, char** argv) {
    long long frames = 36000;
    int botRows = 0;
    const char* framesTo = nullptr;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        if (!std::strcmp(argv[i], "--frames-to") && i + 1 < argc)
            framesTo = argv[++i];
        else if (!std::strcmp(argv[i], "--bot-rows") && i + 1 < argc)
            botRows = std::atoi(argv[++i]);
        else if ((frames = std::strtoll(argv[i], &end, 10)) <= 0 || *end) {
            std::fprintf(stderr, "usage: HeadlessBench [FRAMES] [--bot-rows N] [--frames-to FILE]\n");
            return 2;
        }
    }
    const long long warm = std::min(600LL, frames / 2);
    Log::SetEcho(false);
    SceneCatalog::RegisterAll();
    MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());

    const Session withBot = Play(frames, warm, botRows, nullptr);
    Session alone = Play(frames, warm, botRows, &withBot.inputs);
    bool same = alone.boardRows == withBot.boardRows;
    for (int again = 1; again < 3; ++again) {
        const Session next = Play(frames, warm, botRows, &withBot.inputs);
        same = same && next.boardRows == withBot.boardRows;
        for (std::size_t i = 0; i < alone.log.size(); ++i) {
            Frame& least = alone.log[i];
            const Frame& other = next.log[i];
            if (other.us < least.us) {
                least.us = other.us;
                least.switches = other.switches;
            }
            least.cpuUs = std::min(least.cpuUs, other.cpuUs);
        }
    }
    std::printf("headless Main scene, seed 3, %lld frames (%lld warm-up)%s; the bot finished %d runs\n",
                frames, warm,
                botRows ? (", the bot giving runs up past row " + std::to_string(botRows)).c_str() : "",
                withBot.runs);
    Report("with the bot", withBot);
    Report("the game alone (the bot's input handed in; each frame's least of three replays)", alone);
    std::printf(same ? "the replays played the same game (the board's row matched in every frame)\n"
                     : "a replay DIVERGED from the bot's game: its figures are not the same game's\n");

    if (framesTo) {
        if (FILE* out = std::fopen(framesTo, "w")) {
            for (const Frame& fr : alone.log)
                std::fprintf(out, "%lld %s %.3f %.3f %ld %lld %lld %d %d\n", fr.index,
                             PlayFrames::kNames[int(fr.kind)], fr.us, fr.cpuUs, fr.switches, fr.allocations,
                             fr.objects, fr.rows, fr.coins);
            std::fclose(out);
        } else {
            std::fprintf(stderr, "cannot write %s\n", framesTo);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
