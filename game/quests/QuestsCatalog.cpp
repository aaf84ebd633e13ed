/*
 * Turns scene data into quest components, templates and sentence texts. Adders registered by type
 * name create one component on an object and read its values straight into the component's fields.
 * Apart from that, the quest section is checked piece by piece into a QuestsData, whose templates
 * and texts are then copied into each quest manager found on the given objects.
 */
#include "game/quests/QuestsCatalog.h"

#include <set>

#include "game/core/DataChecker.h"

#include "engine/GameObject.h"
#include "game/core/ObjectBuilder.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"
#include "game/quests/CollectQuestController.h"
#include "game/quests/KillQuestController.h"
#include "game/quests/NoneKillQuestController.h"
#include "game/quests/OverQuestController.h"
#include "game/quests/QuestManager.h"

namespace vorna {
namespace {

using nlohmann::json;

// Takes the base class by reference, so one function serves the four quest kinds. The lowest
// accepted startValue is 1, while upIndex may be 0.
void ReadCommon(ValueReader& r, QuestController& q) {
    r.Enum("require", q.require, &ParseRequire);
    r.Int("startValue", q.startValue, 1, 1000000);
    r.Int("upIndex", q.upIndex, 0, 1000000);
}

// Builds the adder for one quest kind: the shared fields are read first, then the kind's own
// through the callback, and Finish comes after both. The callback is captured by value because the
// returned adder runs long after this call has ended.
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

// The four quest kind names used here are also listed in ReadQuests, which counts them in each
// template. A new kind has to be added in both places, or its templates are refused there.
void QuestsCatalog::RegisterBehaviours() {
    TemplateFactory::Register(
        "QuestManager",
        [](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            auto* m = o.AddComponent<QuestManager>();
            r.Int("timeResetQuest", m->timeResetQuest, 1, 24 * 365);
            r.Int("minCoinReward", m->minCoinReward, 0, 1000000);
            // The upper end is exclusive, so its limit is one above that of minCoinReward: 1000000
            // with 1000001 is still a valid pair and pays exactly 1000000.
            r.Int("maxCoinReward", m->maxCoinReward, 1, 1000001);
            // Compared after both reads, so the final values count. Equal values are refused too:
            // 5 and 5 would leave no number to draw.
            if (m->maxCoinReward <= m->minCoinReward)
                r.Fail("maxCoinReward", "must be above minCoinReward (the reward is drawn below it)");
            r.Finish();
        },
        true);
    TemplateFactory::Register("KillQuestController", Kind<KillQuestController>([](ValueReader& r, auto& q) {
                                  r.Enum("typeEnemy", q.typeEnemy, &ParseTypeEnemy);
                              }));
    // This kind has no fields of its own, so its callback is empty and just the shared ones are
    // read.
    TemplateFactory::Register("NoneKillQuestController",
                              Kind<NoneKillQuestController>([](ValueReader&, auto&) {}));
    TemplateFactory::Register("CollectQuestController",
                              Kind<CollectQuestController>([](ValueReader& r, auto& q) {
                                  r.Enum("powerUpType", q.powerUpType, &ParsePoolTypeName<PowerUp>);
                                  r.Enum("place", q.place, &ParsePoolTypeName<MapName>);
                              }));
    TemplateFactory::Register("OverQuestController", Kind<OverQuestController>([](ValueReader& r, auto& q) {
                                  r.Enum("typeOver", q.typeOver, &ParseTypeOver);
                              }));
}

// Null entries and objects without a quest manager are skipped. The old templates are cleared
// first, so a second call replaces the list instead of doubling it.
void QuestsCatalog::SetUpQuestManagers(const std::vector<GameObject*>& objects, const QuestsData& quests) {
    for (GameObject* o : objects) {
        QuestManager* m = o ? o->GetComponent<QuestManager>() : nullptr;
        if (!m) continue;
        m->questTemplates.clear();
        // Each build function keeps its own copy of the description, because it is called later,
        // when neither the loop variable nor the quests argument need exist any more.
        for (const ObjectDescription& def : quests.templates)
            m->questTemplates.push_back(
                Prefab{def.name, [def](GameObject& root) { ObjectBuilder::Build(root, def); }});
        m->killQuestDescribe = quests.killQuestDescribe;
        m->nonKillQuestDescribe = quests.nonKillQuestDescribe;
        m->collectQuestDescribe = quests.collectQuestDescribe;
        m->overQuestDescribe = quests.overQuestDescribe;
    }
}

// [SECTION] the quests' section of the data

namespace {
// A list a mod can never need to grow past: ten times what the game ships.
constexpr std::size_t kMaxQuestTemplates = 100;
}  // namespace

// Fills q as it goes and appends to its templates without clearing them, so pass a fresh
// QuestsData. When an error is thrown midway, q keeps what was read before it.
void QuestsCatalog::ReadQuests(const DataChecker& c, const json& v, const std::string& path, QuestsData& q) {
    c.Expect(v, json::value_t::object, path, "an object");
    c.OnlyKeys(v, path,
               {"killQuestDescribe", "nonKillQuestDescribe", "collectQuestDescribe", "overQuestDescribe",
                "templates"});
    // Reads one set of sentence words, writing through the pointers straight into q. Unknown keys
    // are looked for before the listed fields are read, so a misspelt "bodytext" is reported under
    // its own name rather than as a missing "bodyText".
    auto texts = [&](const char* key, std::initializer_list<std::pair<const char*, std::string*>> fields) {
        const std::string p = path + "/" + key;
        const json& set = *c.Field(v, key, path, true);
        c.Expect(set, json::value_t::object, p, "an object");
        for (auto it = set.begin(); it != set.end(); ++it) {
            bool known = false;
            for (const auto& f : fields) known = known || it.key() == f.first;
            if (!known) c.Fail(p + "/" + it.key(), "unknown field");
        }
        for (const auto& f : fields) {
            const json& t = *c.Field(set, f.first, p, true);
            c.Expect(t, json::value_t::string, p + "/" + f.first, "a text");
            *f.second = t.get<std::string>();
        }
    };
    auto& k = q.killQuestDescribe;
    texts("killQuestDescribe", {{"actionText", &k.actionText},
                                {"streakText", &k.streakText},
                                {"bodyText", &k.bodyText},
                                {"turnModeText", &k.turnModeText}});
    auto& n = q.nonKillQuestDescribe;
    texts("nonKillQuestDescribe",
          {{"actionText", &n.actionText}, {"bodyText", &n.bodyText}, {"turnModeText", &n.turnModeText}});
    auto& co = q.collectQuestDescribe;
    texts("collectQuestDescribe", {{"actionText", &co.actionText},
                                   {"itemText", &co.itemText},
                                   {"bodyText", &co.bodyText},
                                   {"turnModeText", &co.turnModeText}});
    auto& o = q.overQuestDescribe;
    texts("overQuestDescribe", {{"actionText", &o.actionText},
                                {"xpText", &o.xpText},
                                {"distanceText", &o.distanceText},
                                {"turnModeText", &o.turnModeText}});

    const std::string tp = path + "/templates";
    const json& list = *c.Field(v, "templates", path, true);
    c.Expect(list, json::value_t::array, tp, "a list");
    c.Limit(list, tp, kMaxQuestTemplates);
    // The current quest is drawn from this list, so an empty one would leave nothing to draw.
    if (list.empty()) c.Fail(tp, "must hold at least one quest template");
    // The manager looks templates up by name and keeps the current quest by its name, so two
    // templates with one name could not be told apart.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = tp + "/" + std::to_string(i);
        ObjectDescription def = c.CheckObject(list[i], p);
        // The insert reports false when the name is already present. The error points at the later
        // entry: with the same name at 0 and 3, its path ends in "/3/name".
        if (!names.insert(def.name).second)
            c.Fail(p + "/name", "a second quest template named \"" + def.name + "\"");
        int kinds = 0;
        // A template without components yields an empty list here, so it counts zero kinds and is
        // refused below.
        for (const json& e : def.json->value("components", json::array())) {
            const std::string type = e.value("type", std::string());
            // Each match adds one, so two components of the same kind count as 2 and fail just
            // like two different kinds. Other component types add nothing and may stand beside the
            // quest kind.
            kinds += type == "KillQuestController" || type == "NoneKillQuestController" ||
                     type == "CollectQuestController" || type == "OverQuestController";
        }
        if (kinds != 1)
            c.Fail(p + "/components",
                   "must hold exactly one quest kind (KillQuestController, NoneKillQuestController, "
                   "CollectQuestController or OverQuestController)");
        // The move comes last because the checks above still read the description's name and
        // components.
        q.templates.push_back(std::move(def));
    }
}

}  // namespace vorna
