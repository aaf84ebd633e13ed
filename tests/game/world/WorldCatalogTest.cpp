// The scene data names the world's and the enemies' behaviours and sets their tuning values.
#include <nlohmann/json.hpp>

#include "engine/DataError.h"
#include "game/core/TemplateFactory.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemiesCatalog.h"
#include "game/enemies/EnemyController.h"
#include "game/world/CoinController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/GroundController.h"
#include "game/world/MoveVerGroundController.h"
#include "game/world/SandyPitController.h"
#include "game/world/SquareGroundController.h"
#include "game/world/WorldCatalog.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

using nlohmann::json;

// Checks that scene data can name the board and enemy behaviours and tune them. SetUp registers
// both catalogs, after which TemplateFactory::Find turns a type name into an adder. Add applies
// that adder to a new object, always under the same file name and base path. The tests then look
// at three results: the name is known, the values sit in the fields, or a DataError reports where
// the data is wrong.
class WorldCatalogTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WorldCatalog::RegisterBehaviours();
        EnemiesCatalog::RegisterBehaviours();
    }
    // An unknown type is recorded as a failure and leaves the object without a component, so
    // GetComponent on the result gives null. Errors in the values aren't caught here; they reach
    // the caller as DataError.
    GameObject* Add(const std::string& type, const json& values) {
        const TemplateFactory::Adder* adder = TemplateFactory::Find(type);
        EXPECT_NE(adder, nullptr) << type;
        GameObject* o = scene->CreateObject("T");
        if (adder) (*adder)(*o, values, "templates.json", "/templates/0/components/0/values");
        return o;
    }
};

// Looks the names up without building anything. The strings are what scene files contain, so
// renaming a class without keeping its registered name would break existing data.
TEST_F(WorldCatalogTest, EveryBehaviourIsRegisteredUnderItsClassName) {
    for (const char* type : {"SquareGroundController", "FixedObjectController", "GroundController",
                             "MoveVerGroundController", "SandyPitController", "CoinController",
                             "CollectObjectController", "EnemyController", "ChaseEnemyController"}) {
        EXPECT_NE(TemplateFactory::Find(type), nullptr) << type;
    }
}

TEST_F(WorldCatalogTest, ValuesReachTheFields) {
    // Whole numbers are accepted for float fields too: speedChase is given as 4 and read back as
    // 4.0. The enum names must match exactly, as the bad values further down show.
    auto* e = Add("ChaseEnemyController", json{{"typeEnemy", "Ranger"},
                                               {"HealthPoint", 3},
                                               {"HPRegen", 35},
                                               {"XP", 4},
                                               {"timeLife", 2.5},
                                               {"speedChase", 4},
                                               {"isChase", true},
                                               {"deathEffect", "FireEffect"}})
                  ->GetComponent<ChaseEnemyController>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->typeEnemy, TypeEnemy::Ranger);
    EXPECT_EQ(e->HealthPoint, 3);
    EXPECT_EQ(e->HPRegen, 35);
    EXPECT_EQ(e->XP, 4);
    EXPECT_FLOAT_EQ(e->timeLife, 2.5f);
    EXPECT_FLOAT_EQ(e->speedChase, 4.0f);
    EXPECT_TRUE(e->isChase);
    EXPECT_EQ(e->deathEffect, SpiritDeathEffect::FireEffect);

    auto* m = Add("MoveVerGroundController", json{{"maxHeight", 2}, {"timeWait", 1}, {"timeMove", 0.25}})
                  ->GetComponent<MoveVerGroundController>();
    EXPECT_FLOAT_EQ(m->maxHeight, 2.0f);
    EXPECT_FLOAT_EQ(m->timeWait, 1.0f);
    EXPECT_FLOAT_EQ(m->timeMove, 0.25f);

    auto* c = Add("CollectObjectController", json{{"typePower", "ShieldPower"},
                                                  {"speedRotate", 180},
                                                  {"powerIcon", "shield"},
                                                  {"body", "Body"}})
                  ->GetComponent<CollectObjectController>();
    EXPECT_EQ(c->typePower, PowerUp::ShieldPower);
    EXPECT_EQ(c->speedRotate, 180);
    EXPECT_EQ(c->powerIcon, "shield");
    EXPECT_EQ(c->bodyPath, "Body");

    // No values at all keeps the defaults.
    auto* s = Add("SandyPitController", json())->GetComponent<SandyPitController>();
    // json() is JSON null, not an empty object, and the adder must take it as "no values". The 1.5
    // is therefore the component's own default.
    EXPECT_FLOAT_EQ(s->timeKill, 1.5f);
}

// One wrong entry per case, so there is a single place the error can point at.
struct BadValue {
    const char* type;
    json values;
    const char* path;  // where the error points
};

TEST_F(WorldCatalogTest, BadValuesStopWithTheirPlace) {
    // The place handed in by Add. The path of each case is appended to it, so "/XP" is expected as
    // "/templates/0/components/0/values/XP".
    const std::string at = "/templates/0/components/0/values";
    // Nothing is converted or guessed: "3" isn't taken as 3, nor 1 as true, and names are
    // case-sensitive, so "hellEffect" and "healthPower" are refused. A key that the type doesn't
    // have is an error too, which catches typing mistakes that would otherwise leave a default in
    // place. In the last case the values as a whole are wrong, so the path stays at the base with
    // nothing added.
    const BadValue cases[] = {
        {"EnemyController", json{{"HealthPonit", 3}}, "/HealthPonit"},    // unknown
        {"EnemyController", json{{"HealthPoint", "3"}}, "/HealthPoint"},  // mistyped
        {"EnemyController", json{{"HealthPoint", 0}}, "/HealthPoint"},    // dies before a blow
        {"EnemyController", json{{"XP", 1.5}}, "/XP"},                    // not whole
        {"EnemyController", json{{"typeEnemy", "Boss"}}, "/typeEnemy"},   // no such kind
        {"ChaseEnemyController", json{{"deathEffect", "hellEffect"}}, "/deathEffect"},
        {"ChaseEnemyController", json{{"isChase", 1}}, "/isChase"},
        {"MoveVerGroundController", json{{"timeMove", 0}}, "/timeMove"},  // would divide by zero
        {"SandyPitController", json{{"timeKill", -1}}, "/timeKill"},
        {"CollectObjectController", json{{"typePower", "healthPower"}}, "/typePower"},
        {"CoinController", json{{"speed", 4}}, "/speed"},
        {"SquareGroundController", json::array({1}), ""},  // not an object
    };
    for (const BadValue& c : cases) {
        try {
            Add(c.type, c.values);
            // Reached when the bad value was taken without complaint. It names the case and lets
            // the loop go on to the next.
            ADD_FAILURE() << c.type << " accepted " << c.values.dump();
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "templates.json");
            // Compares the whole path, so an error raised for the right reason but at the wrong
            // key still fails.
            EXPECT_EQ(e.path(), at + c.path) << c.type << " " << c.values.dump();
            // The wording is left open; there just has to be some text for whoever reads the
            // error.
            EXPECT_FALSE(e.problem().empty());
        }
    }
}

}  // namespace
}  // namespace vorna
