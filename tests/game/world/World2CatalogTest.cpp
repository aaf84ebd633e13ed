// The scene data names power-ups, buff packs, thrown objects, ranged enemies, graves and poison.
#include <nlohmann/json.hpp>

#include "engine/Collider.h"
#include "engine/DataError.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/TemplateFactory.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemiesCatalog.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/enemies/GraveObjectController.h"
#include "game/enemies/PoisionController.h"
#include "game/enemies/RangeEnemyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/world/BuffPackController.h"
#include "game/world/CoinPowerController.h"
#include "game/world/HealthPowerController.h"
#include "game/world/ManaPowerController.h"
#include "game/world/SelfDestroy.h"
#include "game/world/ShieldPowerController.h"
#include "game/world/SlowBleedPower.h"
#include "game/world/WorldCatalog.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

using nlohmann::json;

// Builds single behaviours from JSON and checks what becomes of the values. SetUp registers the
// world and enemy catalogs, so it must run before a type name can be looked up. Both tests go
// through Add, which finds the adder for a type name and runs it on a fresh object with a fixed
// file name and JSON path. One test then reads the component's fields, and the other expects a
// DataError whose path is that fixed path plus the offending key.
class World2CatalogTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WorldCatalog::RegisterBehaviours();
        EnemiesCatalog::RegisterBehaviours();
    }
    // Runs the adder registered for the type on a new object and returns that object. An unknown
    // type is recorded with EXPECT because gtest's ASSERT macros need a function returning void;
    // the object then comes back bare, and the callers' null checks on the component catch it. A
    // DataError thrown by the adder passes straight through, which the bad-value test relies on.
    GameObject* Add(const std::string& type, const json& values) {
        const TemplateFactory::Adder* adder = TemplateFactory::Find(type);
        EXPECT_NE(adder, nullptr) << type;
        GameObject* o = scene->CreateObject("T");
        if (adder) (*adder)(*o, values, "pool.json", "/templates/0/components/0/values");
        return o;
    }
};

// Passes values under their data names and reads them back from the C++ fields, so a renamed field
// or a key wired to the wrong field shows up here. Names such as "Stack" or "Mummy" must arrive as
// the matching enum values.
TEST_F(World2CatalogTest, ValuesReachTheFields) {
    auto* coin = Add("CoinPowerController", json{{"typePower", "CoinPower"},
                                                 {"powerIcon", "icon_coin"},
                                                 {"body", "Body"},
                                                 {"timeActive", 6},
                                                 {"multIndex", 3}})
                     ->GetComponent<CoinPowerController>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->typePower, PowerUp::CoinPower);
    EXPECT_EQ(coin->powerIcon, "icon_coin");
    EXPECT_FLOAT_EQ(coin->timeActive, 6);
    EXPECT_EQ(coin->multIndex, 3);

    auto* slow = Add("SlowBleedPower", json{{"slowIndex", 0.25}})->GetComponent<SlowBleedPower>();
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->typePower, PowerUp::SlowBleedPower);  // its own kind without data
    EXPECT_FLOAT_EQ(slow->slowIndex, 0.25f);
    // The lookup asks for the shared base type, so it passes when the registered component is a
    // CollectObjectController of some kind. The empty object also shows that these three need no
    // key to be present.
    for (const char* type : {"HealthPowerController", "ManaPowerController", "ShieldPowerController"})
        EXPECT_NE(Add(type, json::object())->GetComponent<CollectObjectController>(), nullptr) << type;

    auto* pack = Add("BuffPackController", json{{"Type", "Stack"}, {"isShowText", true}})
                     ->GetComponent<BuffPackController>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Type, TypeBuff::Stack);
    EXPECT_TRUE(pack->isShowText);

    // LocalPosHazard is written as an array of three numbers in x, y, z order, so 1.25 must land
    // in y and 0.5 in z.
    auto* ranger = Add("RangeEnemyController", json{{"typeEnemy", "Ranger"},
                                                    {"HealthPoint", 2},
                                                    {"fireObject", "MagicSphere"},
                                                    {"LocalPosHazard", {0, 1.25, 0.5}},
                                                    {"timeFireDelay", 2},
                                                    {"timeMoveHazard", 0.8},
                                                    {"maxHeight", 3},
                                                    {"rotateSpeedObject", 90}})
                       ->GetComponent<RangeEnemyController>();
    ASSERT_NE(ranger, nullptr);
    EXPECT_EQ(ranger->typeEnemy, TypeEnemy::Ranger);
    EXPECT_EQ(ranger->HealthPoint, 2);
    EXPECT_EQ(ranger->fireObject, FiredObject::MagicSphere);
    EXPECT_FLOAT_EQ(ranger->LocalPosHazard.y, 1.25f);
    EXPECT_FLOAT_EQ(ranger->LocalPosHazard.z, 0.5f);
    EXPECT_FLOAT_EQ(ranger->timeFireDelay, 2);
    EXPECT_FLOAT_EQ(ranger->timeMoveHazard, 0.8f);
    EXPECT_FLOAT_EQ(ranger->maxHeight, 3);
    EXPECT_EQ(ranger->rotateSpeedObject, 90);

    // The bare object from Add has no Collider, so this also checks that the missing volume is
    // logged and doesn't stop the component from being added or its breakEffect from being set.
    auto* shot = Add("FiredObjectController", json{{"breakEffect", "RocketBlast"}})
                     ->GetComponent<FiredObjectController>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->breakEffect, BreakEffect::RocketBlast);
    EXPECT_TRUE(Log::Contains("miss collider")) << "a projectile without a trigger volume";

    auto* grave =
        Add("GraveObjectController", json{{"monsterName", "Mummy"}, {"typeCollapse", "Collapse2Effect"}})
            ->GetComponent<GraveObjectController>();
    ASSERT_NE(grave, nullptr);
    EXPECT_EQ(grave->monsterName, Monster::Mummy);
    EXPECT_EQ(grave->typeCollapse, Collapse::Collapse2Effect);

    // The data key is "body" but the field it fills is bodyPath: the text is a path to a child
    // object, kept here as plain text.
    auto* poison = Add("PoisionController", json{{"timeAffect", 3}, {"affectIndex", 1.5}, {"body", "Cloud"}})
                       ->GetComponent<PoisionController>();
    ASSERT_NE(poison, nullptr);
    EXPECT_FLOAT_EQ(poison->timeAffect, 3);
    EXPECT_FLOAT_EQ(poison->affectIndex, 1.5f);
    EXPECT_EQ(poison->bodyPath, "Cloud");
}

// Each case holds one bad entry, so the reported path can point at one place. An exception of
// another type isn't caught here and fails the test.
TEST_F(World2CatalogTest, BadValuesStopWithTheirPath) {
    struct Case {
        const char* type;
        json values;
        const char* path;
    };
    // The cases cover a fraction for a whole number, times out of range, misspelled or unknown
    // keys, names outside an enum, and values of the wrong type. A bad array is reported at its
    // key and not at the element: {0, "up", 0} gives "/LocalPosHazard", without a "/1" behind it.
    const Case cases[] = {
        {"CoinPowerController", json{{"multIndex", 1.5}}, "/multIndex"},
        {"CoinPowerController", json{{"timeActive", -1}}, "/timeActive"},
        {"SlowBleedPower", json{{"slowIndx", 0.5}}, "/slowIndx"},
        {"HealthPowerController", json{{"typePower", "Health"}}, "/typePower"},
        {"BuffPackController", json{{"Type", "Stacks"}}, "/Type"},
        {"RangeEnemyController", json{{"fireObject", "Spear"}}, "/fireObject"},
        {"RangeEnemyController", json{{"LocalPosHazard", {0, 1}}}, "/LocalPosHazard"},
        {"RangeEnemyController", json{{"LocalPosHazard", {0, "up", 0}}}, "/LocalPosHazard"},
        {"RangeEnemyController", json{{"timeMoveHazard", 0}}, "/timeMoveHazard"},
        {"RangeEnemyController", json{{"range", 3}}, "/range"},
        {"FiredObjectController", json{{"breakEffect", "Boom"}}, "/breakEffect"},
        {"GraveObjectController", json{{"monsterName", "Vampire"}}, "/monsterName"},
        {"GraveObjectController", json{{"typeCollapse", 1}}, "/typeCollapse"},
        {"PoisionController", json{{"timeAffect", "long"}}, "/timeAffect"},
    };
    for (const Case& c : cases) {
        // The expectations below don't print the case, so the trace adds its type and values to
        // whatever fails inside this round.
        SCOPED_TRACE(std::string(c.type) + " " + c.values.dump());
        try {
            Add(c.type, c.values);
            // Reached when Add returns without throwing. The failure isn't fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "pool.json");
            // For the first case the full path is "/templates/0/components/0/values/multIndex":
            // the prefix handed in by Add, then the key.
            EXPECT_EQ(e.path(), std::string("/templates/0/components/0/values") + c.path);
        }
    }
}

}  // namespace
}  // namespace vorna
