// Flat with depth: one run of the bot, kept alive, measured near row 100 and again near row
// 10,000 in the same process. Prints the frame cost at both depths and their ratio, the heap
// allocations of the frame thread in those frames, the scene's object count (pools that grow
// show here) and how far the hero at rest sits from its tile's centre (float precision).
//   build/release/bench/DepthBench [far-row]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "game/bot/BotPlayer.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"

#include "bench/FrameThreadAllocations.h"

namespace {
using namespace vorna;
constexpr float kStep = 1.0f / 60;
constexpr int kMeasured = 12000;  // 200 s of play at each depth

struct Depth {
    int fromRow = 0, toRow = 0;
    double medianUs = 0, meanUs = 0, p99Us = 0;
    long long allocations = 0;
    std::size_t objects = 0;
    float restGap = 0;  // largest distance of the hero at rest from its tile's centre
};

PlayerController* Hero() {
    return PlayerController::ins;
}

// Keeps the hit points up (deaths themselves are off), as a player who never misses would, and
// taps on when the bot has stood on one row for two seconds (it may wait for a way forever).
void Step(Scene& scene) {
    static int lastRow = -1, still = 0;
    static bool lift = false;
    InputFrame& input = Input::Pending();
    const Vec2 tap{input.screen.x * 0.75f, input.screen.y * 0.5f};
    if (lift) input.AddTouch(9, TouchPhase::Ended, tap);
    lift = false;
    const int row = GameManager::Instance->PlayerRow();
    still = row == lastRow ? still + 1 : 0;
    lastRow = row;
    if (still > 120 && still % 20 == 0) {
        input.AddTouch(9, TouchPhase::Began, tap);
        lift = true;
    }
    if (PlayerController* p = Hero()) p->CurrentHP = float(p->MaxHP);
    scene.Step(kStep);
}

Depth Measure(Scene& scene) {
    Depth d;
    d.fromRow = GameManager::Instance->PlayerRow();
    std::vector<double> us;
    us.reserve(kMeasured);
    const long long allocations = bench::Allocations();
    for (int i = 0; i < kMeasured; ++i) {
        const auto a = std::chrono::steady_clock::now();
        Step(scene);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
        PlayerController* p = Hero();
        if (p && p->JumpList.empty() && p->JumpBackList.empty() && !p->IsPushBack && !p->IsBack) {
            const Vec3 at = p->transform().position();
            d.restGap =
                std::max(d.restGap, std::fabs(at.z - GameManager::SizeSquare * float(p->LocalPos[1])));
        }
    }
    d.allocations = bench::Allocations() - allocations;
    d.toRow = GameManager::Instance->PlayerRow();
    d.objects = scene.Objects().size();
    double sum = 0;
    for (double u : us) sum += u;
    d.meanUs = sum / double(us.size());
    std::sort(us.begin(), us.end());
    d.medianUs = us[us.size() / 2];
    d.p99Us = us[us.size() * 99 / 100];
    return d;
}

bool RunTo(Scene& scene, int row) {
    for (long long f = 0; f < 20'000'000; ++f) {
        if (GameManager::Instance->PlayerRow() >= row) return true;
        Step(scene);
    }
    return false;
}

void Print(const char* name, const Depth& d) {
    std::printf(
        "%-5s rows %6d..%-6d  median %6.2f us  mean %6.2f us  p99 %6.2f us  %lld allocations  %zu objects  "
        "rest gap %.4f\n",
        name, d.fromRow, d.toRow, d.medianUs, d.meanUs, d.p99Us, d.allocations, d.objects, double(d.restGap));
}
}  // namespace

int main(int argc, char** argv) {
    const int farRow = argc > 1 ? std::atoi(argv[1]) : 10000;
    Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "vorna-depth-bench";
    std::filesystem::remove_all(dir);
    Storage::SetDataDir(dir);
    Random::Game().Seed(5);
    SceneCatalog::RegisterAll();
    MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());
    Scene scene;
    scene.LoadSceneNow("Main");
    BotPlayer::Install(scene, 5);
    PlayerController::undying = true;
    Input::Pending().screen = {720, 1280};

    const auto t0 = std::chrono::steady_clock::now();
    if (!RunTo(scene, 100)) {
        std::fprintf(stderr, "DepthBench: the bot did not reach row 100\n");
        return 1;
    }
    const Depth near = Measure(scene);
    if (!RunTo(scene, farRow)) {
        std::fprintf(stderr, "DepthBench: the bot did not reach row %d\n", farRow);
        return 1;
    }
    const Depth far = Measure(scene);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("one run of the bot kept alive, %d frames measured at each depth (%.1f s in all)\n",
                kMeasured, seconds);
    Print("near", near);
    Print("far", far);
    std::printf("frame cost far / near: median %.2f, mean %.2f  (budget: at most 1.1)\n",
                far.medianUs / near.medianUs, far.meanUs / near.meanUs);
    return 0;
}
