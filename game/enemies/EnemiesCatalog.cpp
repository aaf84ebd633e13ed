/*
 * Links behaviour names in scene data to functions that add the component to an object and fill
 * its fields from the JSON values. RegisterBehaviours has to run before scene data that uses these
 * names is built. The three enemy kinds share ReadEnemy for their inherited fields, then read
 * their own from the same reader. Numbers are read with the lowest and highest value allowed, and
 * Finish comes last, after the final key has been asked for.
 */
#include "game/enemies/EnemiesCatalog.h"

#include <cmath>

#include "engine/DataError.h"
#include "engine/GameObject.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/enemies/GraveObjectController.h"
#include "game/enemies/PoisionController.h"
#include "game/enemies/RangeEnemyController.h"

namespace vorna {
namespace {

using nlohmann::json;

// Takes the base class, so one function serves the derived enemies too. HealthPoint starts at 1
// because a blow at 1 is the one that kills: an enemy given 3 drops to 2, then 1, and dies on the
// third blow.
void ReadEnemy(ValueReader& r, EnemyController& c) {
    r.Enum("typeEnemy", c.typeEnemy, &ParseTypeEnemy);
    r.Int("HealthPoint", c.HealthPoint, 1, 1000);
    r.Int("HPRegen", c.HPRegen, 0, 100000);
    r.Int("XP", c.XP, 0, 100000);
}

// A vector value [x, y, z]; the rest of the values go through a ValueReader without it.
Vec3 TakeVector(json& rest, const char* key, Vec3 fallback, const std::string& file,
                const std::string& path) {
    // Null values or an absent key are no error here: the fallback is returned and rest stays as
    // it was.
    if (!rest.is_object() || !rest.contains(key)) return fallback;
    // A copy, not a reference, since the erase below destroys the element inside rest.
    const json v = rest[key];
    rest.erase(key);
    const std::string where = path + "/" + key;
    if (!v.is_array() || v.size() != 3) throw DataError(file, where, "expected three numbers [x, y, z]");
    float out[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) throw DataError(file, where, "expected three numbers [x, y, z]");
        const double d = v[i].get<double>();
        // Checked as a double, before narrowing to float; 1000 itself passes, 1000.5 throws.
        if (!std::isfinite(d) || std::fabs(d) > 1000.0)
            throw DataError(file, where, "out of range (-1000 to 1000)");
        out[i] = float(d);
    }
    return {out[0], out[1], out[2]};
}

}  // namespace

void EnemiesCatalog::RegisterBehaviours() {
    TemplateFactory::Register("EnemyController", [](GameObject& o, const json& values,
                                                    const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<EnemyController>();
        ReadEnemy(r, *c);
        r.Finish();
    });
    TemplateFactory::Register("ChaseEnemyController", [](GameObject& o, const json& values,
                                                         const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<ChaseEnemyController>();
        ReadEnemy(r, *c);
        r.Float("timeLife", c->timeLife, 0.0f, 3600.0f);
        r.Float("speedChase", c->speedChase, 0.0f, 1000.0f);
        r.Bool("isChase", c->isChase);
        r.Enum("deathEffect", c->deathEffect, &ParseSpiritDeathEffect);
        r.Finish();
    });
    TemplateFactory::Register("RangeEnemyController", [](GameObject& o, const json& values,
                                                         const std::string& file, const std::string& path) {
        // TakeVector answers a non-object with its fallback and no complaint, so an array or a
        // number is turned away here. Null stays allowed and means no values.
        if (!values.is_null() && !values.is_object())
            throw DataError(file, path, "\"values\" must be an object");
        // The caller's values are const, so the vector is removed from a copy. It is declared
        // before the reader and therefore outlives it.
        json rest = values;
        // Has to come before the reader is built, which then never meets this key. A malformed
        // vector also throws before the component is added.
        const Vec3 hold = TakeVector(rest, "LocalPosHazard", {}, file, path);
        ValueReader r(rest, file, path);
        auto* c = o.AddComponent<RangeEnemyController>();
        c->LocalPosHazard = hold;
        ReadEnemy(r, *c);
        r.Float("timeFireDelay", c->timeFireDelay, 0.0f, 3600.0f);
        // The lowest value is 0.01, while the delay above may be 0: this time must stay positive.
        r.Float("timeMoveHazard", c->timeMoveHazard, 0.01f, 3600.0f);
        r.Float("maxHeight", c->maxHeight, -100.0f, 100.0f);
        r.Enum("fireObject", c->fireObject, &ParseFiredObject);
        r.Int("rotateSpeedObject", c->rotateSpeedObject, -36000, 36000);
        r.Finish();
    });
    // Data sets the break effect alone; target, flight time, height and spin arrive with each
    // Throw.
    TemplateFactory::Register("FiredObjectController", [](GameObject& o, const json& values,
                                                          const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<FiredObjectController>();
        r.Enum("breakEffect", c->breakEffect, &ParseBreakEffect);
        r.Finish();
    });
    TemplateFactory::Register("GraveObjectController", [](GameObject& o, const json& values,
                                                          const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<GraveObjectController>();
        // The data key is "body" although the field is bodyPath; renaming either side means
        // changing this line.
        r.String("body", c->bodyPath);
        r.Enum("monsterName", c->monsterName, &ParseMonster);
        r.Enum("typeCollapse", c->typeCollapse, &ParseCollapse);
        r.Finish();
    });
    TemplateFactory::Register("PoisionController", [](GameObject& o, const json& values,
                                                      const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<PoisionController>();
        r.String("body", c->bodyPath);
        r.Float("timeAffect", c->timeAffect, 0.0f, 3600.0f);
        r.Float("affectIndex", c->affectIndex, 0.0f, 100.0f);
        r.Finish();
    });
}

}  // namespace vorna
