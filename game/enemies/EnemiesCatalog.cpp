#include "game/enemies/EnemiesCatalog.h"

#include "engine/GameObject.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/scenes/TemplateFactory.h"
#include "game/world/ValueReader.h"

namespace vorna {
namespace {

using nlohmann::json;

void ReadEnemy(ValueReader& r, EnemyController& c) {
    r.Enum("typeEnemy", c.typeEnemy, &ParseTypeEnemy);
    r.Int("HealthPoint", c.HealthPoint, 1, 1000);
    r.Int("HPRegen", c.HPRegen, 0, 100000);
    r.Int("XP", c.XP, 0, 100000);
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
}

}  // namespace vorna
