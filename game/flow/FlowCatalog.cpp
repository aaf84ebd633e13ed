/*
 * Turns the flow's JSON into checked values and makes PoolReturner available to scene data by
 * name. The three readers share one pattern: require an object, restrict its keys, then read field
 * by field through the DataChecker, extending the path so that an error points at the exact place.
 * ReadTuning and ReadMaterials fill a struct the caller passes in, while ReadMap builds and
 * returns a new one. Rules that span several values are checked once those values are read.
 */
#include "game/flow/FlowCatalog.h"

#include "game/core/DataChecker.h"

#include <optional>
#include <string_view>

#include "engine/GameObject.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"
#include "game/flow/PoolReturner.h"

namespace vorna {

using nlohmann::json;

namespace {

// Matches exactly and by case: "Enemy" gives Kind::Enemy, while "enemy" or an empty name gives
// nullopt, which is distinct from the valid kind "None".
std::optional<PoolReturner::Kind> ParseReturnerKind(std::string_view name) {
    if (name == "None") return PoolReturner::Kind::None;
    if (name == "Enemy") return PoolReturner::Kind::Enemy;
    if (name == "Ground") return PoolReturner::Kind::Ground;
    if (name == "Power") return PoolReturner::Kind::Power;
    return std::nullopt;
}

}  // namespace

void FlowCatalog::RegisterBehaviours() {
    // A plain pooled object that goes back once passed; "kind" names the counter it lowers.
    TemplateFactory::Register("PoolReturner", [](GameObject& o, const nlohmann::json& values,
                                                 const std::string& file, const std::string& path) {
        // Each object gets its own component, filled straight from its values; Finish comes after
        // the last read, so a new field must be read above it.
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<PoolReturner>();
        r.Enum("kind", c->kind, &ParseReturnerKind);
        r.Float("distance", c->distance, 0.0f, 10000.0f);
        r.Finish();
    });
}

// [SECTION] the flow's section of the data

void FlowCatalog::ReadTuning(const DataChecker& c, const json& v, const std::string& path,
                             FlowData::Tuning& t) {
    c.Expect(v, json::value_t::object, path, "an object");
    // A new tuning field needs its name in this list as well as a read below.
    c.OnlyKeys(
        v, path,
        {"targetFrameRate", "levelMax",      "experienceUp",     "manaRegen",          "maxStepReset",
         "maxBonusXP",      "coinFrequency", "powerUpFrequency", "bleedSpeed",         "bleedUpIndex",
         "maxBleedSpeed",   "objectProb",    "objectUpIndex",    "maxObjectProb",      "enemyProb",
         "enemyUpIndex",    "maxEnemyProb",  "dangerEnemyProb",  "dangerEnemyUpIndex", "maxDangerEnemyProb",
         "minTrap",         "maxTrap",       "minEnemy",         "maxEnemy",           "LocalRange"});
    c.Int(v, "targetFrameRate", path, t.targetFrameRate, 1, 240);
    c.Int(v, "levelMax", path, t.levelMax, 1, 10000);
    c.Int(v, "experienceUp", path, t.experienceUp, 1, 100000000);
    c.Float(v, "manaRegen", path, t.manaRegen, 0, 10000);
    c.Int(v, "maxStepReset", path, t.maxStepReset, 0, 1000000);
    c.Int(v, "maxBonusXP", path, t.maxBonusXP, 0, 1000000);
    c.Float(v, "coinFrequency", path, t.coinFrequency, 0, 1);
    c.Float(v, "powerUpFrequency", path, t.powerUpFrequency, 0, 1);
    c.Float(v, "bleedSpeed", path, t.bleedSpeed, 0, 10000);
    c.Float(v, "bleedUpIndex", path, t.bleedUpIndex, 0, 100);
    c.Float(v, "maxBleedSpeed", path, t.maxBleedSpeed, 0, 10000);
    // Chances and their step sizes share one range, whose upper end lies just above 1 so that 1
    // itself fits inside. Only the first entry spells out std::pair; the braced ones take their
    // type from it.
    for (auto [key, field] : {std::pair{"objectProb", &t.objectProb},
                              {"objectUpIndex", &t.objectUpIndex},
                              {"maxObjectProb", &t.maxObjectProb},
                              {"enemyProb", &t.enemyProb},
                              {"enemyUpIndex", &t.enemyUpIndex},
                              {"maxEnemyProb", &t.maxEnemyProb},
                              {"dangerEnemyProb", &t.dangerEnemyProb},
                              {"dangerEnemyUpIndex", &t.dangerEnemyUpIndex},
                              {"maxDangerEnemyProb", &t.maxDangerEnemyProb}})
        c.Float(v, key, path, *field, 0, 1.01f);
    c.Int(v, "minTrap", path, t.minTrap, 0, 100);
    c.Int(v, "maxTrap", path, t.maxTrap, 0, 100);
    c.Int(v, "minEnemy", path, t.minEnemy, 0, 100);
    c.Int(v, "maxEnemy", path, t.maxEnemy, 0, 100);
    c.Int(v, "LocalRange", path, t.LocalRange, 1, 64);
    // Compared on the filled struct after both ends are read, since each range check sees one
    // number only. Equal ends pass, so 3 and 3 give a fixed count, while 5 and 4 fail.
    if (t.minTrap > t.maxTrap) c.Fail(path + "/minTrap", "must not exceed maxTrap");
    if (t.minEnemy > t.maxEnemy) c.Fail(path + "/minEnemy", "must not exceed maxEnemy");
}

void FlowCatalog::ReadMaterials(const DataChecker& c, const json& v, const std::string& path,
                                FlowData::Materials& m) {
    c.Expect(v, json::value_t::object, path, "an object");
    c.OnlyKeys(v, path,
               {"squareGroundMaterial", "squareGroundMaterialSub", "groundHorMaterial",
                "groundHorMaterialSub", "groundVerMaterial", "groundVerMaterialSub"});
    for (auto [key, field] : {std::pair{"squareGroundMaterial", &m.squareGroundMaterial},
                              {"squareGroundMaterialSub", &m.squareGroundMaterialSub}}) {
        const json* x = c.Field(v, key, path, false);
        // An absent pair keeps the names already in m, so a section may override one ground set
        // and leave the other.
        if (!x) continue;
        const std::string p = path + "/" + key;
        // The order matters: the array and size tests must come first, because indexing a shorter
        // array is undefined. Index 0 is the light tile, 1 the dark one.
        if (!x->is_array() || x->size() != 2 || !(*x)[0].is_string() || !(*x)[1].is_string())
            c.Fail(p, "must be two material names [light, dark]");
        (*field)[0] = (*x)[0].get<std::string>();
        (*field)[1] = (*x)[1].get<std::string>();
    }
    c.String(v, "groundHorMaterial", path, m.groundHorMaterial);
    c.String(v, "groundHorMaterialSub", path, m.groundHorMaterialSub);
    c.String(v, "groundVerMaterial", path, m.groundVerMaterial);
    c.String(v, "groundVerMaterialSub", path, m.groundVerMaterialSub);
}

FlowData::Map FlowCatalog::ReadMap(const DataChecker& c, const json& v, const std::string& path) {
    c.Expect(v, json::value_t::object, path, "an object");
    c.OnlyKeys(v, path,
               {"mapName", "mapLength", "ColorGround", "normalEnemyList", "dangerEnemyList", "trapList",
                "summonList", "powerUpList"});
    FlowData::Map m;
    std::string name;
    c.String(v, "mapName", path, name, true);
    auto parsed = ParsePoolTypeName<MapName>(name);
    // None is a real enumerator but no playable map, so it is refused like an unknown name. The
    // dereference below relies on Fail throwing.
    if (!parsed || *parsed == MapName::None)
        c.Fail(path + "/mapName", "unknown map \"" + name + "\" (one of Forest Desert Wood Cemetery)");
    m.mapName = *parsed;
    c.Int(v, "mapLength", path, m.mapLength, 1, 100000, true);
    // Field is dereferenced without a null test, which relies on it throwing when a required key
    // is missing.
    m.ColorGround = c.ReadColor(*c.Field(v, "ColorGround", path, true), path + "/ColorGround");
    // Of the five lists only trapList is checked for being empty; the others may be empty here, so
    // code that picks from them must allow for that.
    m.normalEnemyList = c.EnumList<NormalEnemyName>(v, "normalEnemyList", path, false);
    m.dangerEnemyList = c.EnumList<DangerEnemyName>(v, "dangerEnemyList", path, false);
    m.trapList = c.EnumList<GroundName>(v, "trapList", path, true);
    // Hazard rows need a trap ground to place.
    if (m.trapList.empty()) c.Fail(path + "/trapList", "must name at least one trap ground");
    m.summonList = c.EnumList<summonName>(v, "summonList", path, false);
    m.powerUpList = c.EnumList<PowerUp>(v, "powerUpList", path, false);
    return m;
}

}  // namespace vorna
