// Game data a mod author (or a damaged disk) can hand the loader: numbers beyond a double, lists
// far longer than any mod needs, a second manager. Each stops with a DataError that names the
// file, the path inside it and the limit, and nothing is built.
#include <filesystem>
#include <fstream>
#include <functional>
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

using test::ReadShipped;

// Feeds MainSceneBuilder::ParseData altered copies of the shipped JSON and checks the DataError it
// throws. Write puts main.json, pool.json and skills.json into the test's folder, edited first as
// parsed JSON and then as raw text. Refusal parses that folder and hands back the error, whose
// file, path and problem the tests compare. Write has to run before Refusal, and since it starts
// from the shipped files on each call, the cases of a loop do not build on one another.
class GameDataLimits : public SceneFixture {
public:
    void SetUp() override {
        SceneFixture::SetUp();
        SceneCatalog::RegisterAll();
        dir = dataDir / "assets";
    }
    void TearDown() override {
        MainSceneBuilder::ForgetData();
        SceneFixture::TearDown();
    }
    /// Writes the shipped files, each as `edit` leaves its text.
    void Write(const std::function<void(const char* file, json&)>& edit,
               const std::function<void(const char* file, std::string&)>& editText = {}) {
        // Does nothing when the folder is already there, so a test can call Write again for each
        // case of its loop.
        fs::create_directories(dir);
        for (const char* f : {"main.json", "pool.json", "skills.json"}) {
            json doc = ReadShipped(f);
            // Calling an empty std::function throws, so both edits are checked first; editText is
            // empty unless a test passes one.
            if (edit) edit(f, doc);
            std::string text = doc.dump(1);
            // Runs on the finished text, so it can put in what a json value cannot carry through
            // dump, such as 1e999.
            if (editText) editText(f, text);
            // The temporary stream closes at the end of this statement, so the file is complete on
            // disk before ParseData reads it.
            std::ofstream(dir / f) << text;
        }
        test::CopyShippedSprites(dir);
    }
    /// The DataError that reading the folder stops with.
    DataError Refusal() {
        // Only a DataError counts as a refusal; an exception of another type passes through and
        // fails the test.
        try {
            MainSceneBuilder::ParseData(dir.string());
        } catch (const DataError& e) {
            return e;
        }
        // ASSERT_ macros need a void function, so this records the failure and returns an empty
        // error, on which the caller's checks run.
        ADD_FAILURE() << "the data was accepted";
        return DataError("", "", "");
    }
    // Returns a reference into `main`, so changes to the result change the document. Adding to
    // "sceneObjects" afterwards may move the array and leave the reference dangling. With no match
    // it records a failure and returns `main` itself, only to have something valid to return.
    static json& QuestManagerObject(json& main) {
        for (json& o : main["sceneObjects"])
            if (o["name"] == "QuestManager") return o;
        ADD_FAILURE() << "no QuestManager in main.json";
        return main;
    }
    fs::path dir;
};

TEST_F(GameDataLimits, ANumberBeyondADoubleIsADataErrorInEveryFile) {
    for (const char* file : {"main.json", "pool.json", "skills.json"}) {
        SCOPED_TRACE(file);
        // A number written by the JSON writer, then made far too large in the text.
        Write(
            [&](const char* f, json& doc) {
                if (std::string(f) != file) return;
                // The keys tell the files apart: "maps" is in main.json and "skillTrees" in
                // skills.json. skills.json has "templates" too, so that key could not single out
                // pool.json, which is left to the last branch.
                if (doc.contains("maps"))
                    doc["maps"][0]["mapLength"] = 123456789;
                else if (doc.contains("skillTrees"))
                    doc["skillTrees"][0]["branches"][0][0]["Coin"] = 123456789;
                else
                    doc["templates"][0]["amountToBuffer"] = 123456789;
            },
            [&](const char* f, std::string& text) {
                if (std::string(f) != file) return;
                const std::size_t at = text.find("123456789");
                // A failed ASSERT leaves only this lambda, so the file would then be written
                // without the oversized number.
                ASSERT_NE(at, std::string::npos);
                // The nine digits are a marker to find in the text. 1e999 is past the largest
                // double, about 1.8e308, and could not be set as a json value: it would be
                // infinity, which the library writes as null.
                text.replace(at, 9, "1e999");
            });
        const DataError e = Refusal();
        EXPECT_EQ(fs::path(e.file()).filename(), file);
        EXPECT_NE(e.problem().find("not valid JSON"), std::string::npos) << e.what();
    }
}

TEST_F(GameDataLimits, TextNestedTooDeepIsRefusedBeforeItIsParsed) {
    // A million levels would overflow the stack in the JSON library's copies and printing.
    Write(
        [](const char* f, json& doc) {
            if (std::string(f) == "main.json")
                doc["sceneObjects"][0]["components"][0]["values"]["deep"] = "DEEP";
        },
        [](const char* f, std::string& text) {
            if (std::string(f) != "main.json") return;
            // The quotes are part of the search, hence the length of 6: the string goes as a whole
            // and bare brackets take its place.
            const std::size_t at = text.find("\"DEEP\"");
            ASSERT_NE(at, std::string::npos);
            // Two million brackets come to about 2 MB, less than the 4 MB size limit met in the
            // next test, so depth is what gets refused here.
            text.replace(at, 6, std::string(1000000, '[') + std::string(1000000, ']'));
        });
    const DataError e = Refusal();
    EXPECT_EQ(fs::path(e.file()).filename(), "main.json");
    EXPECT_NE(e.problem().find("deep, more than the 100 the game takes"), std::string::npos) << e.what();
}

TEST_F(GameDataLimits, ListsFarLongerThanTheGameShipsAreRefusedWithTheirLimit) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(json&)> grow;
        const char* path;
        const char* limit;
    };
    // Grows `list` to n entries with copies of its first one; a list that long already stays as it
    // is. The list must not be empty, as at(0) would throw. `first` is a copy because push_back
    // may move the entries.
    auto repeat = [](json& list, std::size_t n) {
        const json first = list.at(0);
        while (list.size() < n) list.push_back(first);
    };
    // Most sizes are one past their limit, as 41 maps against 40. The space that ends a limit such
    // as "the 40 " keeps it from matching "the 400".
    const Case cases[] = {
        {"maps", "main.json", [&](json& d) { repeat(d["maps"], 41); }, "/maps", "the 40 "},
        {"trap names of a map", "main.json", [&](json& d) { repeat(d["maps"][1]["trapList"], 100000); },
         "/maps/1/trapList", "the 50 "},
        {"scene objects", "main.json", [&](json& d) { repeat(d["sceneObjects"], 41); }, "/sceneObjects",
         "the 40 "},
        {"quest templates", "main.json", [&](json& d) { repeat(d["quests"]["templates"], 101); },
         "/quests/templates", "the 100 "},
        {"pool templates", "pool.json", [&](json& d) { repeat(d["templates"], 661); }, "/templates",
         "the 660 "},
        {"components of one template", "pool.json",
         [&](json& d) { repeat(d["templates"][0]["components"], 17); }, "/templates/0/components", "the 16 "},
        {"children of one template", "pool.json",
         [&](json& d) {
             // Gives the template one known child first, so that repeat has an entry to copy.
             d["templates"][0]["children"] = json::array({{{"name", "part"}}});
             repeat(d["templates"][0]["children"], 17);
         },
         "/templates/0/children", "the 16 "},
        {"children nested deep", "pool.json",
         [&](json& d) {
             json leaf = {{"name", "part"}};
             // Each pass wraps the part so far in a new parent, so 30 passes leave 31 parts one
             // inside the other, past the limit of 20.
             for (int i = 0; i < 30; ++i) leaf = {{"name", "part"}, {"children", json::array({leaf})}};
             d["templates"][0]["children"] = json::array({leaf});
         },
         "/children/0/children/0", "the 20 "},
        {"buffered copies", "pool.json",
         [&](json& d) {
             // 10000 is over the 2780 for a single template already, and the expected path has no
             // index, so it does not matter which template is named.
             for (json& t : d["templates"]) t["amountToBuffer"] = 10000;
         },
         "/amountToBuffer", "the 2780 "},
        {"skill templates", "skills.json", [&](json& d) { repeat(d["templates"], 231); }, "/templates",
         "the 230 "},
        {"skill trees", "skills.json", [&](json& d) { repeat(d["skillTrees"], 17); }, "/skillTrees",
         "the 16 "},
        {"a file of many megabytes", "pool.json", [&](json& d) { repeat(d["templates"], 100000); }, "/",
         "larger than the 4 MB"},
        {"skills of a branch", "skills.json", [&](json& d) { repeat(d["skillTrees"][0]["branches"][2], 61); },
         "/skillTrees/0/branches/2", "the 60 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write([&](const char* f, json& doc) {
            if (std::string(f) == c.file) c.grow(doc);
        });
        const DataError e = Refusal();
        EXPECT_EQ(fs::path(e.file()).filename(), c.file) << e.what();
        // A partial match: the "/" of the many-megabytes case fits any path with a slash in it.
        EXPECT_NE(e.path().find(c.path), std::string::npos) << e.what();
        EXPECT_NE(e.problem().find(c.limit), std::string::npos) << e.what();
    }
}

TEST_F(GameDataLimits, ASecondManagerIsRefusedWhereverItStands) {
    struct Case {
        const char* what;
        std::function<void(json& main, json& pool)> add;
        const char* file;
        const char* problem;
    };
    const json manager = {{"type", "QuestManager"}};
    const Case cases[] = {
        {"two on one object",
         [&](json& main, json&) { QuestManagerObject(main)["components"].push_back(manager); }, "main.json",
         "a second QuestManager"},
        {"one more on another object",
         [&](json& main, json&) {
             main["sceneObjects"].push_back({{"name", "Board"}, {"components", json::array({manager})}});
         },
         "main.json", "a second QuestManager"},
        {"one more on a child",
         [&](json& main, json&) {
             // Replaces whatever children the object had, so the nested manager is the only thing
             // below it.
             QuestManagerObject(main)["children"] =
                 json::array({{{"name", "Inner"}, {"components", json::array({manager})}}});
         },
         "main.json", "a second QuestManager"},
        {"a second player",
         [&](json& main, json&) {
             main["player"]["components"].push_back({{"type", "PlayerController"}});
         },
         "main.json", "a second PlayerController"},
        {"one in a pool template",
         [&](json&, json& pool) { pool["templates"][3]["components"].push_back(manager); }, "pool.json",
         "cannot be part of a template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, so an added manager does not carry over to the next one.
        // Write then swaps in both edited documents and leaves skills.json as shipped.
        json main = ReadShipped("main.json"), pool = ReadShipped("pool.json");
        c.add(main, pool);
        Write([&](const char* f, json& doc) {
            if (std::string(f) == "main.json") doc = main;
            if (std::string(f) == "pool.json") doc = pool;
        });
        const DataError e = Refusal();
        EXPECT_EQ(fs::path(e.file()).filename(), c.file) << e.what();
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    }
    // The game's own data holds one of each.
    EXPECT_NO_THROW(MainSceneBuilder::ParseData(VORNA_ASSET_DIR));
}

}  // namespace
}  // namespace vorna
