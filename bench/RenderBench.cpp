// The rendered frame against an empty one (clear and present), both finished on the GPU side,
// at 720x1280 in the same process; and one still frame with the UI's pictures against the same
// frame with plain squares in their place. The budget: a rendered frame costs at most twice an empty one
// under software GL.
//   RenderBench [--board] [--scale PERCENT] [--without LAYER,...] [--screenshot FILE] [benchmark flags]
// --without leaves parts of the frame out (ground, models, shadows, trails, seethrough, ui), to
// see what each costs. The HUD alone over a cleared frame is measured too: what it leaves of the
// budget is what the 3D world may cost.
// It draws the game's "Main" scene with the bot playing when that scene has a board to show,
// else (or with --board) a board built here from engine objects.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchBoard.h"
#include "engine/DataError.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "game/bot/BotPlayer.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/ShareService.h"
#include "platform/FrontEnd.h"
#include "platform/GlRenderer.h"
#include "platform/UiRenderer.h"

// Counts heap allocations, to show that a warm frame makes none.
static std::atomic<long long> g_allocations{0};
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes the free() in these replacements for a mismatch with new; they pair with the malloc above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace vorna {
namespace {

constexpr float kStep = 1.0f / 60.0f;

FrontEnd* g_frontEnd = nullptr;
Scene* g_scene = nullptr;
std::unique_ptr<bench::BenchBoard> g_board;
std::string g_sceneName;

int CountDrawn(Scene& scene, bool& hasCamera) {
    int n = 0;
    hasCamera = false;
    for (const auto& o : scene.Objects()) {
        if (!o || !o->activeInHierarchy()) continue;
        n += o->GetComponent<MeshRenderer>() != nullptr;
        hasCamera = hasCamera || o->GetComponent<Camera>() != nullptr;
    }
    return n;
}

// The game's scene with the bot, if it shows a board by now; false leaves the scene empty.
bool TryMainScene(Scene& scene) {
    try {
        SceneCatalog::RegisterAll();
        if (!Scene::HasBuilder("Main")) return false;
        scene.LoadSceneNow("Main");
        BotPlayer::Install(scene, 7);
        for (int i = 0; i < 180; ++i) g_frontEnd->RunFrame(scene, kStep);
    } catch (const DataError& e) {
        std::fprintf(stderr, "RenderBench: the Main scene did not load (%s); drawing the built-in board\n",
                     e.what());
        return false;
    }
    bool camera = false;
    const int drawn = CountDrawn(scene, camera);
    if (drawn >= 30 && camera) return true;
    std::fprintf(stderr, "RenderBench: the Main scene shows %d models%s; drawing the built-in board\n", drawn,
                 camera ? "" : " and no camera");
    return false;
}

void EmptyFrame(benchmark::State& state) {
    FrontEnd& fe = *g_frontEnd;
    const Vec2 size = fe.drawableSize();
    for (auto _ : state) {
        fe.renderer().Clear(int(size.x), int(size.y), Color(0.45f, 0.7f, 0.9f));
        glFinish();
        fe.Present();
    }
}

void SceneFrame(benchmark::State& state) {
    FrontEnd& fe = *g_frontEnd;
    for (auto _ : state) {
        if (g_board) g_board->Step(kStep);
        fe.RunFrame(*g_scene, kStep);
        glFinish();
        fe.Present();
    }
    const RenderStats& s = fe.renderer().stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
    state.counters["uiQuads"] = s.uiQuads;
    state.counters["uiDraws"] = s.uiDrawCalls;
}

// One still frame drawn over and over, its UI images alternately as pictures and as the plain
// squares of their colours; frame by frame, so a busy machine weighs on both alike.
struct HudFigures {
    double pictures = 0, squares = 0;  // median seconds per frame
    RenderStats withPictures, withSquares;
};

HudFigures CompareHud(int frames) {
    FrontEnd& fe = *g_frontEnd;
    UiRenderer& ui = fe.renderer().ui();
    std::vector<double> times[2];
    HudFigures f;
    for (int i = 0; i < 2 * frames + 20; ++i) {
        const bool pictures = i % 2 == 0;
        ui.SetSpritesShown(pictures);
        const auto t0 = std::chrono::steady_clock::now();
        fe.Draw(*g_scene);
        glFinish();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (i >= 20) times[pictures ? 0 : 1].push_back(t);  // the first frames warm up
        (pictures ? f.withPictures : f.withSquares) = fe.renderer().stats();
    }
    ui.SetSpritesShown(true);
    for (auto& v : times) std::sort(v.begin(), v.end());
    f.pictures = times[0][times[0].size() / 2];
    f.squares = times[1][times[1].size() / 2];
    return f;
}

// Frame by frame, alternating: an empty frame, and the game's frame with only the layers given
// drawn. With the HUD alone it shows what of the budget is left for the 3D world.
std::pair<double, double> CompareLayers(unsigned layers, int frames) {
    FrontEnd& fe = *g_frontEnd;
    const Vec2 size = fe.drawableSize();
    const unsigned all = fe.renderer().layers;
    std::vector<double> times[2];
    for (int i = 0; i < 2 * frames + 20; ++i) {
        const bool empty = i % 2 == 0;
        fe.renderer().layers = layers;
        const auto t0 = std::chrono::steady_clock::now();
        if (empty) {
            fe.renderer().Clear(int(size.x), int(size.y), Color(0.45f, 0.7f, 0.9f));
        } else {
            if (g_board) g_board->Step(kStep);
            fe.RunFrame(*g_scene, kStep);
        }
        glFinish();
        fe.Present();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (i >= 20) times[empty ? 0 : 1].push_back(t);
    }
    fe.renderer().layers = all;
    for (auto& v : times) std::sort(v.begin(), v.end());
    return {times[0][times[0].size() / 2], times[1][times[1].size() / 2]};
}

// One still frame, alternating: as the game draws it, and as the floor of its look (its models
// in one state, its HUD as plain quads of the same area). Median seconds and calling-thread CPU.
struct FloorFigures {
    double frame = 0, floor = 0, frameCpu = 0, floorCpu = 0;
};

double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

FloorFigures CompareFloor(int frames) {
    FrontEnd& fe = *g_frontEnd;
    const Vec2 size = fe.drawableSize(), logical = fe.logicalSize();
    std::vector<double> wall[2], cpu[2];
    for (int i = 0; i < 2 * frames + 20; ++i) {
        const bool floor = i % 2 == 1;
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpu();
        if (floor)
            fe.renderer().RenderFloor(int(size.x), int(size.y), logical.x, logical.y);
        else
            fe.Draw(*g_scene);
        glFinish();
        const double c = ThreadCpu() - c0;
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        fe.Present();
        if (i < 20) continue;
        wall[floor].push_back(t);
        cpu[floor].push_back(c);
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(wall[0]), median(wall[1]), median(cpu[0]), median(cpu[1])};
}

// The same frame while the share panel's capture copies every frame back from the GPU.
void CaptureFrame(benchmark::State& state) {
    FrontEnd& fe = *g_frontEnd;
    for (auto _ : state) {
        if (g_board) g_board->Step(kStep);
        ShareService::Current().RequestCapture();
        fe.RunFrame(*g_scene, kStep);
        glFinish();
        fe.Present();
    }
}

// Handing a full-window capture to the UI renderer as the share panel's picture, which happens
// once when a capture comes back.
void UploadCapture(benchmark::State& state) {
    FrontEnd& fe = *g_frontEnd;
    const Vec2 size = fe.drawableSize();
    const std::vector<std::uint8_t> pixels(std::size_t(size.x) * std::size_t(size.y) * 4, 128);
    for (auto _ : state) {
        fe.renderer().ui().SetRuntimeImage(ShareService::CapturePicture, pixels.data(), int(size.x),
                                           int(size.y));
        glFinish();
    }
}

// Keeps each benchmark's time per frame to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds, cpuSeconds;  // the medians of the repetitions
    std::map<std::string, std::vector<double>> samples, cpuSamples;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                seconds[r.run_name.function_name] =
                    Median(samples[r.run_name.function_name], r.real_accumulated_time / double(r.iterations));
                cpuSeconds[r.run_name.function_name] = Median(cpuSamples[r.run_name.function_name],
                                                              r.cpu_accumulated_time / double(r.iterations));
            }
        ConsoleReporter::ReportRuns(runs);
    }
    static double Median(std::vector<double>& v, double next) {
        v.push_back(next);
        std::vector<double> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

}  // namespace
}  // namespace vorna

int main(int argc, char** argv) {
    using namespace vorna;
    std::string screenshot;
    bool boardOnly = false;
    int scalePercent = 0;  // 0: the renderer's own choice
    std::string without;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshot = argv[++i];
        else if (!std::strcmp(argv[i], "--board"))
            boardOnly = true;
        else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc)
            scalePercent = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--without") && i + 1 < argc)
            without = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    Log::SetEcho(false);
    Log::StartCapture();
    const auto dataDir = std::filesystem::temp_directory_path() / "vorna-render-bench";
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    Storage::SetDataDir(dataDir);
    Prefs::Reload();
    Random::Game().Seed(1);
    Random::Looks().Seed(2);
    Time::Reset();
    Input::Reset();

    FrontEnd fe;
    if (!fe.Open(720, 1280, true)) {
        std::fprintf(stderr, "RenderBench: %s\n", fe.error().c_str());
        return 1;
    }
    g_frontEnd = &fe;
    if (scalePercent < 0 || scalePercent > 100) {
        std::fprintf(stderr, "RenderBench: --scale takes a percentage from 25 to 100\n");
        return 2;
    }
    if (scalePercent) fe.renderer().SetRenderScale(float(scalePercent) / 100.0f);
    const std::pair<const char*, unsigned> kLayers[] = {
        {"ground", GlRenderer::kGround},         {"models", GlRenderer::kModels},
        {"shadows", GlRenderer::kShadows},       {"trails", GlRenderer::kTrails},
        {"seethrough", GlRenderer::kSeeThrough}, {"ui", GlRenderer::kUi}};
    for (std::size_t at = 0; at < without.size();) {
        const std::size_t end = std::min(without.find(',', at), without.size());
        const std::string name = without.substr(at, end - at);
        const auto* layer = std::find_if(std::begin(kLayers), std::end(kLayers),
                                         [&](const auto& l) { return name == l.first; });
        if (layer == std::end(kLayers)) {
            std::fprintf(stderr,
                         "RenderBench: --without takes ground, models, shadows, trails, seethrough or ui, "
                         "not \"%s\"\n",
                         name.c_str());
            return 2;
        }
        fe.renderer().layers &= ~layer->second;
        at = end + 1;
    }
    auto scene = std::make_unique<Scene>();
    g_sceneName = "Main scene with the bot";
    if (boardOnly || !TryMainScene(*scene)) {
        scene.reset();
        scene = std::make_unique<Scene>();
        g_board = std::make_unique<bench::BenchBoard>(*scene);
        g_sceneName = "built-in board";
        for (int i = 0; i < 30; ++i) {
            g_board->Step(kStep);
            fe.RunFrame(*scene, kStep);
        }
    }
    g_scene = scene.get();
    // Allocations in frames once everything was seen once (new glyphs and poses come first).
    for (int i = 0; i < 120; ++i) {
        if (g_board) g_board->Step(kStep);
        fe.RunFrame(*scene, kStep);
        fe.Present();
    }
    const long long before = g_allocations.load();
    const int counted = 120;
    for (int i = 0; i < counted; ++i) {
        if (g_board) g_board->Step(kStep);
        fe.RunFrame(*scene, kStep);
        fe.Present();
    }
    const double allocationsPerFrame = double(g_allocations.load() - before) / counted;

    // Frame by frame, finished on the GPU side: the spread and the worst frame with what it drew.
    struct Timed {
        double ms;
        RenderStats stats;
        long long allocations;
    };
    std::vector<Timed> frames;
    frames.reserve(1200);
    for (int i = 0; i < 1200; ++i) {
        const long long allocations = g_allocations.load();
        const auto a = std::chrono::steady_clock::now();
        if (g_board) g_board->Step(kStep);
        fe.RunFrame(*scene, kStep);
        glFinish();
        frames.push_back(
            {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count(),
             fe.renderer().stats(), g_allocations.load() - allocations});
        fe.Present();
    }
    // What the GPU is asked for at the worst of a minute of play, each count on its own worst frame.
    RenderStats most;
    fe.renderer().countPixels = true;
    for (int i = 0; i < 3600; ++i) {
        if (g_board) g_board->Step(kStep);
        fe.RunFrame(*scene, kStep);
        fe.Present();
        const RenderStats& s = fe.renderer().stats();
        most.drawCalls = std::max(most.drawCalls, s.drawCalls);
        most.triangles = std::max(most.triangles, s.triangles);
        most.screensDrawn = std::max(most.screensDrawn, s.screensDrawn);
        most.screensBlended = std::max(most.screensBlended, s.screensBlended);
    }
    fe.renderer().countPixels = false;
    std::vector<double> ms;
    for (const Timed& t : frames) ms.push_back(t.ms);
    std::sort(ms.begin(), ms.end());
    const Timed& worst = *std::max_element(frames.begin(), frames.end(),
                                           [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
    if (!screenshot.empty() && !fe.WritePng(screenshot))
        std::fprintf(stderr, "RenderBench: %s\n", fe.error().c_str());

    // Repetitions of the two alternate, so a busy machine weighs on both alike.
    for (int rep = 0; rep < 5; ++rep) {
        benchmark::RegisterBenchmark("EmptyFrame", EmptyFrame)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.3);
        benchmark::RegisterBenchmark("SceneFrame", SceneFrame)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.3);
        benchmark::RegisterBenchmark("CaptureFrame", CaptureFrame)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.3);
        benchmark::RegisterBenchmark("UploadCapture", UploadCapture)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.3);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double empty = reporter.seconds["EmptyFrame"], frame = reporter.seconds["SceneFrame"];
    const HudFigures hud = CompareHud(600);
    const Vec2 size = fe.drawableSize();
    std::printf("\nscene: %s, %dx%d, 3D at %.0f%% (%s)%s%s\n", g_sceneName.c_str(), int(size.x), int(size.y),
                fe.renderer().renderScale() * 100.0f, fe.renderer().glRendererName().c_str(),
                without.empty() ? "" : ", without ", without.c_str());
    std::printf("medians of 5 alternating runs, each frame finished with glFinish\n");
    std::printf("empty frame   %8.3f ms  (%.0f fps)\n", empty * 1e3, empty > 0 ? 1 / empty : 0.0);
    std::printf("scene frame   %8.3f ms  (%.0f fps)\n", frame * 1e3, frame > 0 ? 1 / frame : 0.0);
    std::printf("heap allocations per warm frame: %.2f (game, board and front end together)\n",
                allocationsPerFrame);
    if (empty > 0) std::printf("ratio         %8.2f  (budget: at most 2)\n", frame / empty);
    const double capture = reporter.seconds["CaptureFrame"];
    std::printf("frame with a capture every frame %8.3f ms  (%+.1f%% against the scene frame)\n",
                capture * 1e3, frame > 0 ? (capture / frame - 1) * 100 : 0.0);
    std::printf("capture handed to the share panel's picture (once per capture) %8.3f ms\n",
                reporter.seconds["UploadCapture"] * 1e3);
    std::printf("still frame, UI images as plain squares: %.3f ms, %d UI draws, %d UI quads\n",
                hud.squares * 1e3, hud.withSquares.uiDrawCalls, hud.withSquares.uiQuads);
    std::printf(
        "still frame, UI images as pictures:      %.3f ms, %d UI draws, %d UI quads (%+.1f%% time; budget "
        "+10%%)\n",
        hud.pictures * 1e3, hud.withPictures.uiDrawCalls, hud.withPictures.uiQuads,
        (hud.pictures / hud.squares - 1) * 100);
    if (fe.renderer().layers & GlRenderer::kUi) {
        const auto [emptyAlone, hudAlone] = CompareLayers(GlRenderer::kUi, 600);
        std::printf(
            "the HUD alone over a cleared frame: %.3f ms against %.3f ms empty, ratio %.2f: the 3D world has "
            "%.3f ms of\n"
            "  the budget left\n",
            hudAlone * 1e3, emptyAlone * 1e3, hudAlone / emptyAlone,
            std::max(0.0, 2 * emptyAlone - hudAlone) * 1e3);
    }
    const double cpuEmpty = reporter.cpuSeconds["EmptyFrame"], cpuFrame = reporter.cpuSeconds["SceneFrame"];
    if (cpuEmpty > 0)
        std::printf(
            "CPU time of the calling thread: empty %.3f ms, scene %.3f ms, ratio %.2f (the figure to trust "
            "on a busy\n"
            "  machine when LP_NUM_THREADS=0 makes llvmpipe draw on that thread)\n",
            cpuEmpty * 1e3, cpuFrame * 1e3, cpuFrame / cpuEmpty);
    const FloorFigures floor = CompareFloor(600);
    std::printf(
        "against the floor of its look (its models in one state, its shadows and trails, plain HUD quads of "
        "the same area), one "
        "still frame\n"
        "  alternating: frame %.3f ms, floor %.3f ms, ratio %.2f; calling-thread CPU %.3f / %.3f ms, ratio "
        "%.2f (goal:\n"
        "  at most 1.1 single-threaded, LP_NUM_THREADS=0)\n",
        floor.frame * 1e3, floor.floor * 1e3, floor.frame / floor.floor, floor.frameCpu * 1e3,
        floor.floorCpu * 1e3, floor.frameCpu / floor.floorCpu);
    std::printf(
        "a minute of play at its worst: %d draw calls, %d triangles, %.2f screens drawn, %.2f screens "
        "blended\n"
        "  (ceilings: 60, 10000, 2.5, 0.5)\n",
        most.drawCalls, most.triangles, most.screensDrawn, most.screensBlended);
    std::printf("1200 frames one by one: median %.3f ms, p99 %.3f ms, p99.9 %.3f ms, worst %.3f ms\n",
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms[ms.size() * 999 / 1000], ms.back());
    std::printf(
        "  the worst drew %d calls, %d instances, %d shadows, %d trail segments, %d UI quads; %lld "
        "allocations\n",
        worst.stats.drawCalls, worst.stats.instances, worst.stats.shadows, worst.stats.trailSegments,
        worst.stats.uiQuads, worst.allocations);
    for (const std::string& line : Log::Captured())
        if (line.rfind("models:", 0) == 0) std::printf("%s\n", line.c_str());
    g_board.reset();
    scene.reset();
    fe.Close();
    return 0;
}
