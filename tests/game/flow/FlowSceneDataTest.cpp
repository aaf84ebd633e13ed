/*
 * Checks how the main scene's two JSON files are parsed, validated and turned into a live scene.
 * The fixture holds the shipped files in memory as JSON; the bad-data tests alter those copies,
 * write them to a folder under dataDir and expect a DataError, either while parsing or, for a
 * value that only a behaviour judges, while the scene is built. The good-data tests read the asset
 * folder directly. Loaded data is kept beyond the call that read it, so teardown drops it before
 * another test can build from it.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Collider.h"
#include "engine/DataError.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "support/SceneFixture.h"
#include "support/ShippedData.h"

namespace vorna {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using test::ReadShipped;

// The members are public because the case table's lambdas reach them through a FlowSceneData&, and
// a test body, being in a derived class, may not use protected members through a base reference.
class FlowSceneData : public SceneFixture {
public:
    void SetUp() override {
        SceneFixture::SetUp();
        SceneCatalog::RegisterAll();
        main = ReadShipped(MainSceneBuilder::kMainFile);
        pool = ReadShipped(MainSceneBuilder::kPoolFile);
        dir = (dataDir / "assets").string();
    }
    void TearDown() override {
        MainSceneBuilder::ForgetData();
        SceneFixture::TearDown();
    }
    // Puts both documents, as they stand now, and the shipped sprites into dir. An edit to main or
    // pool reaches the parser only after this has run.
    void Write() {
        fs::create_directories(dir);
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before anything parses it.
        std::ofstream(fs::path(dir) / MainSceneBuilder::kMainFile) << main.dump(1);
        std::ofstream(fs::path(dir) / MainSceneBuilder::kPoolFile) << pool.dump(1);
        test::CopyShippedSprites(fs::path(dir));
    }
    // Returns a reference into pool, so assigning through it edits the document. Erasing from or
    // adding to the template list, or reading pool again, can leave that reference dangling.
    json& Template(const std::string& name) {
        for (json& t : pool["templates"])
            if (t["name"] == name) return t;
        ADD_FAILURE() << "no template " << name;
        // The failure is already recorded; pool is returned only because a reference has to refer
        // to something.
        return pool;
    }
    // Removes the first template of that name. An unknown name changes nothing and reports
    // nothing, so a misspelt one would show up only as a case that is accepted.
    void EraseTemplate(const std::string& name) {
        json& list = pool["templates"];
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]["name"] == name) {
                list.erase(i);
                // Leaves at once, since erasing shifts the later entries down and the index would
                // skip one.
                return;
            }
    }
    json main, pool;
    std::string dir;
};

TEST_F(FlowSceneData, TheShippedDataIsComplete) {
    const MainSceneData d = MainSceneBuilder::ParseData(VORNA_ASSET_DIR);
    ASSERT_EQ(d.maps.size(), 4u);
    std::set<MapName> names;
    std::set<std::uint32_t> colours;
    for (const auto& m : d.maps) {
        names.insert(m.mapName);
        // Packs the colour into one integer so that a set can count distinct ones. Channels run
        // from 0 to 1 and are cut down to 0..255: (0.5, 0.8, 0.4) gives 127, 204, 102, that is
        // 0x7FCC66. Colours closer than one such step can count as equal.
        colours.insert(unsigned(m.ColorGround.r * 255) << 16 | unsigned(m.ColorGround.g * 255) << 8 |
                       unsigned(m.ColorGround.b * 255));
        EXPECT_FALSE(m.trapList.empty());
        EXPECT_FALSE(m.normalEnemyList.empty());
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(colours.size(), 4u) << "each map has its own ground colour";
    // Every kind of melee enemy is there, and some take more than one blow.
    int tough = 0;
    for (std::string_view name : PoolTypeTexts<NormalEnemyName>::texts) {
        const json& comps = Template(std::string(name))["components"];
        // Also catches a missing template: Template then returns the whole pool, whose
        // "components" is null and therefore empty, and the test stops before indexing into it.
        ASSERT_FALSE(comps.empty()) << name;
        // The comparison adds 0 or 1. The health must be in the first component's values; if it is
        // absent, get<int> throws.
        tough += comps[0]["values"]["HealthPoint"].get<int>() >= 2;
    }
    EXPECT_GE(tough, 3);
}

TEST_F(FlowSceneData, BadDataNamesTheFileThePathAndTheProblem) {
    // file is compared by name without its folder, problem needs only to occur within the message,
    // and an empty path means the path is not checked.
    struct Case {
        const char* what;
        std::function<void(FlowSceneData&)> change;
        const char* file;
        std::string path;
        const char* problem;
    };
    // The file blamed is the one that holds the mistake: Zombie3 is named by a map's enemy list,
    // so its missing template is reported against main.json, while the missing Coin is reported
    // against the pool's own template list.
    const std::vector<Case> cases{
        {"a listed enemy without template", [](FlowSceneData& t) { t.EraseTemplate("Zombie3"); }, "main.json",
         "", "no pool template named \"Zombie3\""},
        {"a required type without template", [](FlowSceneData& t) { t.EraseTemplate("Coin"); }, "pool.json",
         "/templates", "\"Coin\""},
        {"a mistyped length", [](FlowSceneData& t) { t.main["maps"][0]["mapLength"] = "three"; }, "main.json",
         "/maps/0/mapLength", "whole number"},
        {"a missing colour", [](FlowSceneData& t) { t.main["maps"][1].erase("ColorGround"); }, "main.json",
         "/maps/1/ColorGround", "missing"},
        {"an empty trap list", [](FlowSceneData& t) { t.main["maps"][2]["trapList"] = json::array(); },
         "main.json", "/maps/2/trapList", "at least one"},
        {"an unknown enemy name",
         [](FlowSceneData& t) { t.main["maps"][0]["normalEnemyList"][0] = "Zombie9"; }, "main.json",
         "/maps/0/normalEnemyList/0", "unknown name \"Zombie9\""},
        {"a chance out of range", [](FlowSceneData& t) { t.main["gameManager"]["coinFrequency"] = 1.5; },
         "main.json", "/gameManager/coinFrequency", "out of range"},
        {"an unknown field", [](FlowSceneData& t) { t.main["gameManager"]["coinFrequence"] = 0.1; },
         "main.json", "/gameManager/coinFrequence", "unknown field"},
        {"an unregistered behaviour",
         [](FlowSceneData& t) { t.pool["templates"][0]["components"][0]["type"] = "NoSuchController"; },
         "pool.json", "/templates/0/components/0/type", "NoSuchController"},
        {"a twice-named template",
         [](FlowSceneData& t) { t.pool["templates"].push_back(t.pool["templates"][0]); }, "pool.json", "",
         "a second template"},
        {"a player without its tag", [](FlowSceneData& t) { t.main["player"]["tag"] = "Untagged"; },
         "main.json", "/player/tag", "\"Player\""},
        {"a collider of no shape", [](FlowSceneData& t) { t.main["player"]["collider"]["shape"] = "cone"; },
         "main.json", "/player/collider/shape", "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading both documents again undoes the previous case's change, so each case has a
        // single mistake to report.
        main = ReadShipped(MainSceneBuilder::kMainFile);
        pool = ReadShipped(MainSceneBuilder::kPoolFile);
        c.change(*this);
        Write();
        try {
            MainSceneBuilder::ParseData(dir);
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

TEST_F(FlowSceneData, UnreadableFilesAreDataErrorsToo) {
    // Writes a valid pair first, so that the cut-off pool file is the only thing wrong in the
    // first half.
    Write();
    std::ofstream(fs::path(dir) / MainSceneBuilder::kPoolFile) << "{ \"templates\": [ ";
    try {
        MainSceneBuilder::ParseData(dir);
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        EXPECT_NE(e.problem().find("not valid JSON"), std::string::npos) << e.what();
    }
    fs::remove(fs::path(dir) / MainSceneBuilder::kMainFile);
    EXPECT_THROW(MainSceneBuilder::ParseData(dir), DataError);
}

TEST_F(FlowSceneData, AValueItsBehaviourRefusesStopsTheBuild) {
    Template("Rof1_Enemy")["components"][0]["values"]["HealthPoint"] = 0;
    Write();
    // Stands outside the try block on purpose: parsing must accept a health of 0, and only
    // building the scene may refuse it.
    MainSceneBuilder::LoadData(dir);
    try {
        scene->LoadSceneNow("Main");
        ADD_FAILURE() << "built";
    } catch (const DataError& e) {
        EXPECT_NE(e.path().find("HealthPoint"), std::string::npos) << e.what();
    }
}

TEST_F(FlowSceneData, TheMainSceneBuildsFromTheDataAndIsKeptForReloads) {
    const MainSceneData& kept = MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    scene->LoadSceneNow("Main");
    GameManager* gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->MapController.size(), 4u);
    EXPECT_TRUE(gm->playerController);
    ASSERT_NE(ObjectPool::Instance, nullptr);
    // 36 tiles are what the start-up board uses, twelve rows of three.
    EXPECT_GE(ObjectPool::Instance->IdleCount("SquareGround"), 36u);
    EXPECT_NE(FindWithTag("Player"), nullptr);
    EXPECT_NE(Find("Main Camera"), nullptr);
    StepFrames(3);
    EXPECT_EQ(gm->GameState(), GameState::Prepare);
    // Compares addresses rather than contents: a second load must hand back the same kept object,
    // and a fresh parse with equal values would not do.
    EXPECT_EQ(&MainSceneBuilder::LoadData(VORNA_ASSET_DIR), &kept);
    // The start colours of the chosen map are on the main tile set.
    EXPECT_EQ(gm->squareGroundMaterial[0]->color, gm->CurrentMapController()->ColorGround);
}

}  // namespace
}  // namespace vorna
