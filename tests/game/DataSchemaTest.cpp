// The published JSON Schemas name what the game knows: every behaviour type it can build and every
// name of its enumerations, so an editor offers exactly what the game accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/PoolTypeNames.h"
#include "game/core/SkillName.h"
#include "game/core/TemplateFactory.h"
#include "game/scenes/SceneCatalog.h"

namespace vorna {
namespace {

using nlohmann::json;

// A missing or broken schema file makes the parser throw, which fails the test instead of passing
// with empty data.
json Schema(const char* name) {
    std::ifstream in(std::filesystem::path(VORNA_ASSET_DIR) / "schemas" / name);
    return json::parse(in);
}

// A path that is not in the schema throws as well. Reading into a set means that neither the order
// of the names nor a repeated one matters.
std::set<std::string> Enum(const json& schema, const json::json_pointer& at) {
    return schema.at(at).get<std::set<std::string>>();
}

// Collects the texts of one enumeration; withNone = false leaves out "None", for places where a
// real choice is required.
template <class E>
std::set<std::string> Texts(bool withNone = true) {
    std::set<std::string> out;
    for (std::string_view t : PoolTypeTexts<E>::texts)
        if (withNone || t != "None") out.emplace(t);
    return out;
}

TEST(DataSchema, BehaviourTypesAreTheOnesTheGameBuilds) {
    // The factory must be filled before its list is read.
    SceneCatalog::RegisterAll();
    std::set<std::string> known;
    for (const auto& [type, adder] : TemplateFactory::All()) known.insert(type);
    const std::set<std::string> listed =
        Enum(Schema("object.schema.json"), "/$defs/componentType/enum"_json_pointer);
    // Both directions are checked name by name, so a failure says which type is at fault and on
    // which side it is missing.
    for (const std::string& t : known) EXPECT_TRUE(listed.count(t)) << t << " is missing from the schema";
    for (const std::string& t : listed) EXPECT_TRUE(known.count(t)) << t << " is no behaviour of the game";
}

TEST(DataSchema, NamesAreTheGamesEnumerations) {
    const json main = Schema("main.schema.json");
    const json::json_pointer map("/properties/maps/items/properties");
    // A map must have a real name, so "None" is left out here; the lists below accept it.
    EXPECT_EQ(Enum(main, map / "mapName" / "enum"), Texts<MapName>(false));
    EXPECT_EQ(Enum(main, map / "normalEnemyList" / "items" / "enum"), Texts<NormalEnemyName>());
    EXPECT_EQ(Enum(main, map / "dangerEnemyList" / "items" / "enum"), Texts<DangerEnemyName>());
    EXPECT_EQ(Enum(main, map / "trapList" / "items" / "enum"), Texts<GroundName>());
    EXPECT_EQ(Enum(main, map / "summonList" / "items" / "enum"), Texts<summonName>());
    EXPECT_EQ(Enum(main, map / "powerUpList" / "items" / "enum"), Texts<PowerUp>());
    const std::set<std::string> skills(kSkillNameTexts.begin(), kSkillNameTexts.end());
    // The doubled "items" in the path is there because branches is an array of arrays.
    EXPECT_EQ(
        Enum(
            Schema("skills.schema.json"),
            "/properties/skillTrees/items/properties/branches/items/items/properties/skill/enum"_json_pointer),
        skills);
}

}  // namespace
}  // namespace vorna
