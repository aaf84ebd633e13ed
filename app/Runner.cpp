#include "app/Runner.h"

#include <cstdio>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/SdlPaths.h"

namespace vorna {

int Runner::Run(const Options& o) {
    if (!o.dataDir.empty()) Storage::SetDataDir(o.dataDir);
    else if (Storage::DirFromEnvironment().empty()) {
        std::filesystem::path pref = SdlPaths::PrefPath();
        if (!pref.empty()) Storage::SetDataDir(pref);
    }
    Log::OpenFile(Storage::DataDir() / "vorna.log");
    Random::Game().Seed(o.seed);
    Time::Reset();
    Input::Reset();
    Input::Pending().screen = {float(o.width), float(o.height)};

    if (!o.headless) {
        std::fprintf(stderr, "vorna: the window is not available yet; use --headless\n");
        return 2;
    }
    SceneCatalog::RegisterAll();
    Scene scene;
    scene.LoadSceneNow("Main");
    long long frames = o.frames ? *o.frames : (o.seconds ? FramesFor(*o.seconds) : 600);
    for (long long f = 0; f < frames; ++f) {
        Input::Pending().screen = {float(o.width), float(o.height)};
        scene.Step(kHeadlessStep);
    }
    return 0;
}

}  // namespace vorna
