// The sprites the data and the screens name, checked against the sprite book at start-up.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataError.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteBook.h"
#include "game/flow/GameManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/ui/SkillUpgradeManager.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Works on a private copy of the shipped assets, which a test may damage freely through Read and
// Write or by writing into dir directly.
class SpriteData : public SceneFixture {
public:
    // The base set-up runs first because the copy is placed under dataDir, which belongs to the
    // base fixture.
    void SetUp() override {
        SceneFixture::SetUp();
        SceneCatalog::RegisterAll();
        dir = dataDir / "assets";
        fs::create_directories(dir);
        fs::copy(fs::path(VORNA_ASSET_DIR), dir, fs::copy_options::recursive);
    }
    // LoadData hands out a reference to data that outlives the call, so it is dropped here before
    // the next test starts.
    void TearDown() override {
        MainSceneBuilder::ForgetData();
        SceneFixture::TearDown();
    }
    // A missing file is not passed over: parsing an empty stream throws, and the test fails.
    json Read(const char* name) {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the data is parsed again.
    void Write(const char* name, const json& j) { std::ofstream(dir / name) << j.dump(1); }
    /// Every sprite an image of the scene names must be drawable.
    void ExpectEveryImageDrawable(const SpriteBook& book) {
        int named = 0;
        // Empty slots in the object list are skipped, and so are images without a sprite name,
        // which have nothing to look up.
        for (const auto& o : scene->Objects())
            if (o)
                for (const auto& c : o->components())
                    if (auto* image = dynamic_cast<Image*>(c.get()); image && !image->sprite.empty()) {
                        ++named;
                        EXPECT_TRUE(book.Has(image->sprite))
                            << o->name << " names \"" << image->sprite << "\"";
                    }
        // Guards against a pass with nothing checked, as when the scene did not load or its images
        // name no sprite.
        EXPECT_GT(named, 0);
    }
    fs::path dir;
};

TEST_F(SpriteData, EveryPictureTheScreensShowIsInTheShippedBook) {
    // Reads the shipped folder itself, not the copy in dir, since nothing is changed here.
    const MainSceneData& d = MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    ASSERT_TRUE(d.sprites);
    EXPECT_EQ(SpriteBook::Current(), d.sprites) << "the renderer draws from the data's book";
    scene->LoadSceneNow("Main");
    StepFrames(3);
    GameManager::Instance->StartGame();
    StepFrames(30);  // the run's skills put their pictures on the buttons and the buff panel
    ExpectEveryImageDrawable(*d.sprites);
    scene->LoadSceneNow(SkillUpgradeManager::kSceneName);
    StepFrames(20);
    ExpectEveryImageDrawable(*d.sprites);
}

TEST_F(SpriteData, AMissingSpriteStopsStartUpNamingTheFileAndTheSprite) {
    // The file is compared by its last path part only, the path in full unless it is empty, and
    // the problem as a part of the message.
    struct Case {
        const char* what;
        std::function<void(SpriteData&)> change;
        std::string file, path, problem;
    };
    const Case cases[] = {
        {"a skill's picture",
         [](SpriteData& t) {
             json s = t.Read("skills.json");
             s["skillTrees"][0]["branches"][1][2]["skillSprite"] = "icon_nowhere";
             t.Write("skills.json", s);
         },
         "skills.json", "/skillTrees/0/branches/1/2/skillSprite", "no sprite \"icon_nowhere\""},
        {"a portrait",
         [](SpriteData& t) {
             json s = t.Read("skills.json");
             s["skillTrees"][0]["playerIcon"] = "portrait_nobody";
             t.Write("skills.json", s);
         },
         "skills.json", "/skillTrees/0/playerIcon", "\"portrait_nobody\""},
        {"a power-up's icon",
         [](SpriteData& t) {
             // Changes the icon in whichever templates have one, so no fixed position is known and
             // the path is left empty.
             json p = t.Read("pool.json");
             for (json& tpl : p["templates"])
                 for (json& c : tpl["components"])
                     if (c.contains("values") && c["values"].contains("powerIcon"))
                         c["values"]["powerIcon"] = "icon_gone";
             t.Write("pool.json", p);
         },
         "pool.json", "", "\"icon_gone\""},
        {"a sprite the screens draw",
         [](SpriteData& t) {
             // Opening the stream empties the file, so one sprite replaces the whole set and
             // btn_backhop is no longer found. The error names the sprites folder rather than a
             // single file.
             std::ofstream(t.dir / "sprites" / "interface.sprites")
                 << "sprite settings\n  circle 50 50 40 #ffffff\n";
         },
         "sprites", "/", "\"btn_backhop\""},
        {"a broken drawing",
         [](SpriteData& t) { std::ofstream(t.dir / "sprites" / "zz.sprites") << "sprite a\n  circle 1 2\n"; },
         "zz.sprites", "line 2", "wants: circle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts again from clean assets: a change left by an earlier case could be reported
        // first, and the copy itself throws on files that already exist.
        fs::remove_all(dir);
        fs::copy(fs::path(VORNA_ASSET_DIR), dir, fs::copy_options::recursive);
        c.change(*this);
        try {
            MainSceneBuilder::ParseData(dir.string());
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(fs::path(e.file()).filename(), c.file) << e.what();
            if (!c.path.empty()) {
                EXPECT_EQ(e.path(), c.path) << e.what();
            }
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vorna
