#include "game/quests/QuestsCatalog.h"

#include "engine/GameObject.h"
#include "game/quests/CollectQuestController.h"
#include "game/quests/KillQuestController.h"
#include "game/quests/NoneKillQuestController.h"
#include "game/quests/OverQuestController.h"
#include "game/quests/QuestManager.h"
#include "game/core/ObjectBuilder.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"

namespace vorna {
namespace {

using nlohmann::json;

void ReadCommon(ValueReader& r, QuestController& q) {
    r.Enum("require", q.require, &ParseRequire);
    r.Int("startValue", q.startValue, 1, 1000000);
    r.Int("upIndex", q.upIndex, 0, 1000000);
}

template <class T, class Own>
TemplateFactory::Adder Kind(Own own) {
    return [own](GameObject& o, const json& values, const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* q = o.AddComponent<T>();
        ReadCommon(r, *q);
        own(r, *q);
        r.Finish();
    };
}

}  // namespace

void QuestsCatalog::RegisterBehaviours() {
    TemplateFactory::Register("QuestManager", [](GameObject& o, const json& values, const std::string& file,
                                                 const std::string& path) {
        ValueReader r(values, file, path);
        auto* m = o.AddComponent<QuestManager>();
        r.Int("timeResetQuest", m->timeResetQuest, 1, 24 * 365);
        r.Int("minCoinReward", m->minCoinReward, 0, 1000000);
        r.Int("maxCoinReward", m->maxCoinReward, 1, 1000001);
        if (m->maxCoinReward <= m->minCoinReward)
            r.Fail("maxCoinReward", "must be above minCoinReward (the reward is drawn below it)");
        r.Finish();
    }, true);
    TemplateFactory::Register("KillQuestController", Kind<KillQuestController>([](ValueReader& r, auto& q) {
                                  r.Enum("typeEnemy", q.typeEnemy, &ParseTypeEnemy);
                              }));
    TemplateFactory::Register("NoneKillQuestController",
                              Kind<NoneKillQuestController>([](ValueReader&, auto&) {}));
    TemplateFactory::Register("CollectQuestController", Kind<CollectQuestController>([](ValueReader& r, auto& q) {
                                  r.Enum("powerUpType", q.powerUpType, &ParsePoolTypeName<PowerUp>);
                                  r.Enum("place", q.place, &ParsePoolTypeName<MapName>);
                              }));
    TemplateFactory::Register("OverQuestController", Kind<OverQuestController>([](ValueReader& r, auto& q) {
                                  r.Enum("typeOver", q.typeOver, &ParseTypeOver);
                              }));
}

void QuestsCatalog::SetUpQuestManagers(const std::vector<GameObject*>& objects, const QuestsData& quests) {
    for (GameObject* o : objects) {
        QuestManager* m = o ? o->GetComponent<QuestManager>() : nullptr;
        if (!m) continue;
        m->questTemplates.clear();
        for (const ObjectSpec& def : quests.templates)
            m->questTemplates.push_back(
                Prefab{def.name, [def](GameObject& root) { ObjectBuilder::Build(root, def); }});
        m->killQuestDescribe = quests.killQuestDescribe;
        m->nonKillQuestDescribe = quests.nonKillQuestDescribe;
        m->collectQuestDescribe = quests.collectQuestDescribe;
        m->overQuestDescribe = quests.overQuestDescribe;
    }
}

}  // namespace vorna
