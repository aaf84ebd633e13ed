// The skill trees and skill templates of "skills.json": the shipped data, and bad data that
// stops start-up with the file, the path and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataError.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "support/SceneFixture.h"
#include "support/ShippedData.h"

namespace vorna {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Checks the skill data by parsing it and, for bad input, by building the scene from it. The
// fixture makes a private asset directory with the main file, the pool file and the sprites, and
// keeps the shipped skills as JSON in memory. A test that needs a skills file edits that JSON and
// calls Write before loading. Loaded data outlives a single load inside MainSceneBuilder, so the
// bad-data loop forgets it around each case.
class SkillSceneData : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SceneCatalog::RegisterAll();
        skills = test::ReadShipped("skills.json");
        dir = dataDir / "assets";
        fs::create_directories(dir);
        // Only these two data files are copied: until Write runs, the directory has no
        // skills.json, and the test of the absent file depends on that.
        for (const char* f : {MainSceneBuilder::kMainFile, MainSceneBuilder::kPoolFile})
            fs::copy_file(fs::path(VORNA_ASSET_DIR) / f, dir / f);
        test::CopyShippedSprites(dir);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // load right after it reads the whole text.
    void Write() { std::ofstream(dir / "skills.json") << skills.dump(1); }

    json skills;
    fs::path dir;
};

TEST_F(SkillSceneData, EachShippedTreeHoldsEverySkillOnceWithATemplate) {
    const MainSceneData d = MainSceneBuilder::ParseData(VORNA_ASSET_DIR);
    ASSERT_GE(d.skillTrees.size(), 3u);
    for (const SkillTreeDesign& tree : d.skillTrees) {
        SCOPED_TRACE(tree.character);
        std::set<SkillName> seen;
        for (const auto& branch : tree.branches) {
            EXPECT_FALSE(branch.empty());
            for (const SkillData& node : branch)
                EXPECT_TRUE(seen.insert(node.skill).second) << SkillNameText(node.skill);
        }
        // A set counts a repeated skill once, so this size needs that many different skills; a
        // repeat is reported by name at the insert above.
        EXPECT_EQ(seen.size(), std::size_t(kSkillNameCount));
    }
    std::set<std::string> templates;
    for (const auto& t : d.templatesToCreate) templates.insert(t.name);
    // One direction only: each skill needs a template of its name, while templates that belong to
    // no skill are allowed.
    for (std::string_view name : kSkillNameTexts) EXPECT_TRUE(templates.count(std::string(name))) << name;
}

TEST_F(SkillSceneData, NoSkillsFileMeansNoSkills) {
    const MainSceneData d = MainSceneBuilder::ParseData(dir.string());
    EXPECT_TRUE(d.skillTrees.empty());
}

TEST_F(SkillSceneData, BadSkillDataNamesFileAndPath) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        // The exact path expected in the error: "/skillTrees/0/branches/1/0/skill" is tree 0,
        // branch 1, node 0.
        std::string path;
    };
    const Case cases[] = {
        {"unknown skill", [](json& s) { s["skillTrees"][0]["branches"][1][0]["skill"] = "Fireball"; },
         "/skillTrees/0/branches/1/0/skill"},
        {"a skill without a template",
         [](json& s) {
             // The error is expected at the tree node that uses Reflect, not under "templates",
             // where nothing is left to point at.
             json& list = s["templates"];
             for (std::size_t i = 0; i < list.size(); ++i)
                 if (list[i]["name"] == "Reflect") list.erase(i);
         },
         "/skillTrees/0/branches/3/1/skill"},
        {"four branches", [](json& s) { s["skillTrees"][0]["branches"].erase(4); }, "/skillTrees/0/branches"},
        {"a negative price", [](json& s) { s["skillTrees"][0]["branches"][0][2]["Coin"] = -5; },
         "/skillTrees/0/branches/0/2/Coin"},
        {"a misspelt field", [](json& s) { s["skillTrees"][0]["branches"][2][0]["skilValue"] = 3; },
         "/skillTrees/0/branches/2/0/skilValue"},
        {"selected but not bought",
         [](json& s) { s["skillTrees"][0]["branches"][2][0]["isSelected"] = true; },
         "/skillTrees/0/branches/2/0/isSelected"},
        {"a second tree for one character", [](json& s) { s["skillTrees"][1]["character"] = "Knight"; },
         "/skillTrees/1/character"},
        {"a colour that is none", [](json& s) { s["skillTrees"][2]["color"] = "violet"; },
         "/skillTrees/2/color"},
        {"a template value of the wrong kind",
         [](json& s) { s["templates"][0]["components"][0]["values"]["skillType"] = "Sideways"; },
         "/templates/0/components/0/values/skillType"},
        {"an unknown behaviour",
         [](json& s) { s["templates"][0]["components"][0]["type"] = "FlyController"; },
         "/templates/0/components/0/type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json saved = skills;
        c.edit(skills);
        Write();
        try {
            // Template values are checked when the pool makes its copies: build the scene.
            MainSceneBuilder::ForgetData();
            MainSceneBuilder::LoadData(dir.string());
            scene->LoadSceneNow("Main");
            // Reached only when both the load and the scene build accepted the bad data.
            ADD_FAILURE() << "no DataError";
        } catch (const DataError& e) {
            EXPECT_EQ(e.path(), c.path) << e.what();
            EXPECT_NE(e.file().find("skills.json"), std::string::npos) << e.what();
        }
        MainSceneBuilder::ForgetData();
        // Each case is the shipped data plus one edit; without this the "Fireball" of the first
        // case would still be in the file for the later ones.
        skills = saved;
    }
}

}  // namespace
}  // namespace vorna
