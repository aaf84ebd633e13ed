// libFuzzer entry point for the game data loader. The first byte picks the file the rest of the
// input replaces (main.json, pool.json or skills.json); the other two are the game's own. Any
// input must give the scene or a DataError that names the file and says what is wrong, never a
// crash, another exception, a hang or an allocation past the fuzzer's limit.
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/DataError.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"

namespace fs = std::filesystem;
using vorna::fuzz::Broken;

namespace {

constexpr const char* kFiles[] = {"main.json", "pool.json", "skills.json"};

struct Folder {
    fs::path dir;
    std::string shipped[3];
};

const Folder& Setup() {
    static const Folder folder = [] {
        Folder f;
        f.dir = fs::temp_directory_path() / ("vorna-data-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(f.dir);
        fs::create_directories(f.dir / "assets");
        for (int i = 0; i < 3; ++i)
            if (!vorna::Storage::ReadFile(fs::path(VORNA_ASSET_DIR) / kFiles[i], f.shipped[i]))
                Broken("data", std::string("cannot read the game's own ") + kFiles[i]);
        // The pictures the data names are checked at start-up too.
        fs::copy(fs::path(VORNA_ASSET_DIR) / "sprites", f.dir / "assets" / "sprites",
                 fs::copy_options::recursive);
        vorna::Log::SetEcho(false);
        vorna::Storage::SetDataDir(f.dir / "save");
        vorna::SceneCatalog::RegisterAll();
        return f;
    }();
    return folder;
}

void Put(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) Broken("data", "cannot write " + path.string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folder& f = Setup();
    if (size == 0) return 0;
    const int replaced = data[0] % 3;
    const fs::path assets = f.dir / "assets";
    for (int i = 0; i < 3; ++i)
        Put(assets / kFiles[i], i == replaced
                                    ? std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)
                                    : std::string_view(f.shipped[i]));

    vorna::MainSceneBuilder::ForgetData();
    try {
        vorna::MainSceneBuilder::LoadData(assets.string());
    } catch (const vorna::DataError& e) {
        if (e.file().empty() || e.path().empty() || e.problem().empty())
            Broken("data", std::string("a vague refusal: ") + e.what());
        if (fs::path(e.file()).parent_path() != assets)
            Broken("data", std::string("a refusal naming no data file: ") + e.what());
        return 0;
    }
    // Data that passes the check builds the scene and plays a frame, or stops with a DataError
    // for a value a behaviour refuses.
    vorna::Random::Game().Seed(1);
    vorna::Time::Reset();
    vorna::Input::Reset();
    fs::remove_all(f.dir / "save");  // every run starts from a new installation
    vorna::Storage::SetDataDir(f.dir / "save");
    vorna::Prefs::Reload();
    try {
        vorna::Scene scene;
        scene.LoadSceneNow("Main");
        scene.Step(1.0f / 60.0f);
    } catch (const vorna::DataError& e) {
        if (e.file().empty() || e.problem().empty())
            Broken("data", std::string("a vague refusal: ") + e.what());
    }
    return 0;
}
