// The window as a player has it: paced to the game's frame rate, real buffer swaps, the bot
// playing; then the start screen left alone. It prints the main thread's CPU per frame in play,
// the CPU per second of the idle screen against play, how evenly the frames came, the time from
// the process's start to its first frame on screen and the peak memory.
//   WindowBench [--seconds S] [--size WxH]
// Run it in a real window, e.g. `xvfb-run -s "-screen 0 1280x1400x24" build/release/bench/WindowBench`.
// With SDL's offscreen driver it measures the same loop without a display server.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataError.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/FrontEnd.h"
#include "platform/GlRenderer.h"

namespace vorna {
namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Phase {
    std::vector<double> cpu;        // main-thread CPU seconds of each frame
    std::vector<double> intervals;  // seconds between one swap and the next
    double wallSeconds = 0, cpuSeconds = 0;
    double step = 0, swap = 0;  // main-thread CPU seconds in steps and draws, and in swaps
    unsigned long long shown = 0;
    int frames = 0;
};

// Real frames for `seconds` as the window's loop runs them: events, pacing, a step, a swap.
Phase Run(FrontEnd& fe, Scene& scene, double seconds) {
    Phase p;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    const auto shownBefore = fe.presented();
    auto lastSwap = start;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        const double c0 = ThreadCpuSeconds();
        if (fe.PollQuit()) break;
        const float dt = fe.PaceFrame();
        const double r0 = ThreadCpuSeconds();
        fe.RunFrame(scene, dt);
        const double r1 = ThreadCpuSeconds();
        fe.Present();
        p.step += r1 - r0;
        p.swap += ThreadCpuSeconds() - r1;
        const auto now = std::chrono::steady_clock::now();
        p.cpu.push_back(ThreadCpuSeconds() - c0);
        p.intervals.push_back(std::chrono::duration<double>(now - lastSwap).count());
        lastSwap = now;
        ++p.frames;
    }
    p.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    p.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    p.shown = fe.presented() - shownBefore;
    if (!p.intervals.empty()) p.intervals.erase(p.intervals.begin());  // the first counts the set-up
    return p;
}

// Seconds since the process started (the kernel counts in its clock ticks, 10 ms here).
double SecondsSinceStart() {
    std::ifstream statFile("/proc/self/stat"), uptimeFile("/proc/uptime");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    double uptime = 0;
    uptimeFile >> uptime;
    const auto close = stat.rfind(')');  // the name in brackets may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return uptime - std::atof(field.c_str()) / double(sysconf(_SC_CLK_TCK));
}

// The peak resident memory of the process, in MB.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

double At(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(double(v.size()) * q))];
}

}  // namespace
}  // namespace vorna

int main(int argc, char** argv) {
    using namespace vorna;
    double seconds = 20;
    int width = 720, height = 1280;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
                 std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else {
            std::fprintf(stderr, "usage: WindowBench [--seconds S] [--size WxH]\n");
            return 2;
        }
    }
    if (seconds <= 0 || width < 64 || height < 64) {
        std::fprintf(stderr, "WindowBench: --seconds must be positive and the size at least 64x64\n");
        return 2;
    }
    Log::SetEcho(false);
    const auto dataDir = std::filesystem::temp_directory_path() / "vorna-window-bench";
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    Storage::SetDataDir(dataDir);
    Prefs::Reload();
    Random::Game().Seed(1);
    Random::Looks().Seed(2);
    Time::Reset();
    Input::Reset();

    FrontEnd fe;
    if (!fe.Open(width, height, false)) {
        std::fprintf(stderr, "WindowBench: %s\n", fe.error().c_str());
        return 1;
    }
    auto scene = std::make_unique<Scene>();
    try {
        SceneCatalog::RegisterAll();
        scene->LoadSceneNow("Main");
    } catch (const DataError& e) {
        std::fprintf(stderr, "WindowBench: bad game data: %s\n", e.what());
        return 1;
    }
    fe.RunFrame(*scene, fe.PaceFrame());
    fe.Present();
    const double startup = SecondsSinceStart();
    BotPlayer::Install(*scene, 7);
    Run(fe, *scene, 2);  // the first hops, glyphs and models are seen once
    const Phase play = Run(fe, *scene, seconds);

    // The start screen with nobody touching it.
    scene = std::make_unique<Scene>();
    scene->LoadSceneNow("Main");
    Run(fe, *scene, 2);
    const Phase idle = Run(fe, *scene, seconds);

    const double playPerSecond = play.cpuSeconds / play.wallSeconds,
                 idlePerSecond = idle.cpuSeconds / idle.wallSeconds;
    std::printf("window %dx%d, %s, %d fps asked, %.0f s each\n", width, height,
                fe.renderer().glRendererName().c_str(), Time::targetFrameRate(), seconds);
    std::printf(
        "play: %d frames, main-thread CPU per frame mean %.3f ms, median %.3f ms, p99 %.3f ms (budget: 1.0 "
        "ms)\n",
        play.frames, play.cpuSeconds / std::max(1, play.frames) * 1e3, At(play.cpu, 0.5) * 1e3,
        At(play.cpu, 0.99) * 1e3);
    std::printf("play: of it, steps and draws %.3f ms, swaps %.3f ms\n",
                play.step / std::max(1, play.frames) * 1e3, play.swap / std::max(1, play.frames) * 1e3);
    std::printf(
        "play: interval between frames median %.2f ms, p99 %.2f ms, worst %.2f ms (at 30 fps: p99 <= 36, "
        "worst <= 50)\n",
        At(play.intervals, 0.5) * 1e3, At(play.intervals, 0.99) * 1e3, At(play.intervals, 1.0) * 1e3);
    std::printf("idle start screen: %d frames stepped, %llu drawn and shown\n", idle.frames, idle.shown);
    std::printf("CPU per second: play %.1f ms, idle %.1f ms, idle share %.1f %% (budget: 15 %%)\n",
                playPerSecond * 1e3, idlePerSecond * 1e3,
                playPerSecond > 0 ? idlePerSecond / playPerSecond * 100 : 0.0);
    std::printf(
        "start-up to the first frame shown %.0f ms (budget: 500 ms); peak memory %.0f MB (budget: 140 MB)\n",
        startup * 1e3, PeakMegabytes());
    scene.reset();
    fe.Close();
    return 0;
}
