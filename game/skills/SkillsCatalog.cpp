#include "game/skills/SkillsCatalog.h"

#include <functional>

#include "engine/GameObject.h"
#include "game/core/TemplateFactory.h"
#include "game/skills/AimSkillController.h"
#include "game/skills/BountyPassiveController.h"
#include "game/skills/DashController.h"
#include "game/skills/HPAuraController.h"
#include "game/skills/HuntSkillController.h"
#include "game/skills/LaunchObjectSkillController.h"
#include "game/skills/ManaAuraController.h"
#include "game/skills/ReflectSkillController.h"
#include "game/skills/ShieldBuffController.h"
#include "game/skills/SmashController.h"
#include "game/skills/SpiritController.h"
#include "game/skills/StealHealthController.h"
#include "game/skills/SummonSpiritController.h"
#include "game/core/ValueReader.h"

namespace vorna {

namespace {

using nlohmann::json;

std::optional<LaunchObjectSkillController::LaunchMode> ParseLaunchMode(std::string_view text) {
    using M = LaunchObjectSkillController::LaunchMode;
    if (text == "Arround") return M::Arround;
    if (text == "Straight") return M::Straight;
    if (text == "Forward") return M::Forward;
    return std::nullopt;
}

// Every skill behaviour reads its skill name and type; `more` reads its own tuning.
template <class T>
void Register(const char* type, std::function<void(ValueReader&, T&)> more = {}) {
    TemplateFactory::Register(
        type, [more](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            auto* c = o.AddComponent<T>();
            r.Enum("skillName", c->skillName, &ParseSkillName);
            r.Enum("skillType", c->skillType, &ParseSkillType);
            if (more) more(r, *c);
            r.Finish();
        });
}

}  // namespace

void SkillsCatalog::RegisterBehaviours() {
    Register<HPAuraController>("HPAuraController");
    Register<ManaAuraController>("ManaAuraController");
    Register<ShieldBuffController>("ShieldBuffController");
    Register<StealHealthController>("StealHealthController");
    Register<SmashController>("SmashController");
    Register<BountyPassiveController>("BountyPassiveController");
    Register<DashController>("DashController", [](ValueReader& r, DashController& c) {
        r.Float("speedDash", c.speedDash, 0.01f, 10000.0f);
        r.Float("speedRotate", c.speedRotate, -100000.0f, 100000.0f);
    });
    Register<HuntSkillController>("HuntSkillController", [](ValueReader& r, HuntSkillController& c) {
        r.Float("speedHunt", c.speedHunt, 0.01f, 10000.0f);
    });
    Register<AimSkillController>("AimSkillController", [](ValueReader& r, AimSkillController& c) {
        r.Enum("fireObject", c.fireObject, &ParseFiredObject);
        r.Float("timeMoveObject", c.timeMoveObject, 0.01f, 60.0f);
        r.Float("timeShootDelay", c.timeShootDelay, 0.0f, 60.0f);
        r.Float("curvature", c.curvature, -100.0f, 100.0f);
    });
    Register<LaunchObjectSkillController>(
        "LaunchObjectSkillController", [](ValueReader& r, LaunchObjectSkillController& c) {
            r.Enum("launchMode", c.launchMode, &ParseLaunchMode);
            r.Enum("firedObject", c.firedObject, &ParseFiredObject);
            r.Float("maxHeight", c.maxHeight, -100.0f, 100.0f);
            r.Float("timeMove", c.timeMove, 0.01f, 60.0f);
            r.Int("rotateSpeedObject", c.rotateSpeedObject, -100000, 100000);
        });
    Register<ReflectSkillController>("ReflectSkillController", [](ValueReader& r, ReflectSkillController& c) {
        r.Enum("firedObject", c.firedObject, &ParseFiredObject);
        r.Float("timeMoveObject", c.timeMoveObject, 0.01f, 60.0f);
        r.Float("curvature", c.curvature, -100.0f, 100.0f);
    });
    Register<SummonSpiritController>("SummonSpiritController", [](ValueReader& r, SummonSpiritController& c) {
        r.Enum("spiritUnit", c.spiritUnit, &ParseSpirit);
    });
    TemplateFactory::Register(
        "SpiritController", [](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            auto* c = o.AddComponent<SpiritController>();
            r.Float("timeJump", c->timeJump, 0.01f, 60.0f);
            r.Float("heightJump", c->heightJump, -100.0f, 100.0f);
            r.Enum("deathEffect", c->deathEffect, &ParseSpiritDeathEffect);
            r.Finish();
        });
}

}  // namespace vorna
