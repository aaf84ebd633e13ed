/*
 * Turns the skill part of the game data into objects the game can build: behaviours that templates
 * name, and the tree design of each character. RegisterBehaviours hands TemplateFactory one
 * callback per type name; a callback adds the component to the object being built and fills its
 * fields through a ValueReader. ReadSkills works on the skills file, checking each value as it
 * goes and stopping at the first failure with the JSON path of the offending entry. It reads
 * names, then templates, then trees, because a tree node is accepted only if a template of its
 * name is already known.
 */
#include "game/skills/SkillsCatalog.h"

#include <array>
#include <filesystem>
#include <set>

#include "game/core/DataChecker.h"

#include <functional>

#include "engine/GameObject.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"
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

namespace vorna {

namespace {

using nlohmann::json;

// The spelling "Arround" belongs to the data format, so changing it here alone would make existing
// files fail to parse. Text that matches no mode gives nullopt, which leaves the error report to
// the reader.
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
    // `more` is captured by value because the stored callback runs long after Register has
    // returned.
    TemplateFactory::Register(
        type, [more](GameObject& o, const json& values, const std::string& file, const std::string& path) {
            ValueReader r(values, file, path);
            // The component is created first, so the reads below write straight into its fields.
            auto* c = o.AddComponent<T>();
            r.Enum("skillName", c->skillName, &ParseSkillName);
            r.Enum("skillType", c->skillType, &ParseSkillType);
            // An empty std::function tests false. Types registered without tuning of their own
            // skip the call, which would otherwise throw std::bad_function_call.
            if (more) more(r, *c);
            // Finish has to stay last, after both the shared reads and the type's own ones.
            r.Finish();
        });
}

}  // namespace

// The type string is what a template writes to ask for the behaviour, so renaming one here breaks
// the templates that use it. The numbers given with a field are its lowest and highest accepted
// value.
void SkillsCatalog::RegisterBehaviours() {
    Register<HPAuraController>("HPAuraController");
    Register<ManaAuraController>("ManaAuraController");
    Register<ShieldBuffController>("ShieldBuffController");
    Register<StealHealthController>("StealHealthController");
    Register<SmashController>("SmashController");
    Register<BountyPassiveController>("BountyPassiveController");
    Register<DashController>("DashController", [](ValueReader& r, DashController& c) {
        // The range starts at 0.01 to rule out a zero or negative speed, while speedRotate may
        // take either sign.
        r.Float("speedDash", c.speedDash, 0.01f, 10000.0f);
        r.Float("speedRotate", c.speedRotate, -100000.0f, 100000.0f);
    });
    Register<HuntSkillController>("HuntSkillController", [](ValueReader& r, HuntSkillController& c) {
        r.Float("speedHunt", c.speedHunt, 0.01f, 10000.0f);
    });
    Register<AimSkillController>("AimSkillController", [](ValueReader& r, AimSkillController& c) {
        r.Enum("fireObject", c.fireObject, &ParseFiredObject);
        r.Float("timeMoveObject", c.timeMoveObject, 0.01f, 60.0f);
        // A delay may be zero, unlike the travel time above it, which must stay positive.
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
    // A spirit is registered by hand because SpiritController derives from Behaviour and has no
    // skillName or skillType, which the Register helper reads for its types.
    TemplateFactory::Register("SpiritController", [](GameObject& o, const json& values,
                                                     const std::string& file, const std::string& path) {
        ValueReader r(values, file, path);
        auto* c = o.AddComponent<SpiritController>();
        r.Float("timeJump", c->timeJump, 0.01f, 60.0f);
        r.Float("heightJump", c->heightJump, -100.0f, 100.0f);
        r.Enum("deathEffect", c->deathEffect, &ParseSpiritDeathEffect);
        r.Finish();
    });
}

// [SECTION] the skills' file

namespace {
// Lists a mod can never need to grow past: ten times what the game ships.
constexpr std::size_t kMaxTemplates = 230;
constexpr std::size_t kMaxSkillTrees = 16;
constexpr std::size_t kMaxBranchSkills = 60;
}  // namespace

// `templatesToCreate` is input as well as output: names already in it are taken for new templates
// and usable by tree nodes. Entries appended before a failure stay in both lists, so after an
// exception the caller should not treat them as a complete set.
void SkillsCatalog::ReadSkills(const std::string& dir, std::vector<ObjectDescription>& templatesToCreate,
                               std::vector<SkillTreeDesign>& skillTrees) {
    const std::filesystem::path path = std::filesystem::path(dir) / kSkillsFile;
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, so a path that cannot be
    // queried counts as absent too, and both lists stay as they were.
    if (!std::filesystem::exists(path, ec)) return;
    const json doc = DataChecker::ReadJson(dir, kSkillsFile);
    const DataChecker c(path.string());
    c.OnlyKeys(doc, "", {"skillNames", "skillTrees", "templates"});

    // The names a player reads; a skill without one shows its own name.
    std::array<std::string, kSkillNameCount> displayNames;
    if (const json* names = c.Field(doc, "skillNames", "", false)) {
        c.Expect(*names, json::value_t::object, "/skillNames", "an object of skill names");
        for (const auto& [key, value] : names->items()) {
            const std::string np = "/skillNames/" + key;
            // An unknown name ends in Fail, and the dereference of `skill` further down relies on
            // Fail not returning.
            const auto skill = ParseSkillName(key);
            if (!skill) c.Fail(np, "unknown skill \"" + key + "\"");
            // The type test must come first, since get_ref throws a library error of its own on a
            // value that is not a string.
            if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
                value.get_ref<const std::string&>().size() > 24)
                c.Fail(np, "must be a name of 1 to 24 characters");
            // The enum value is the array index, so the skill names must be numbered from 0 and
            // stay below kSkillNameCount. Skills the file does not list keep an empty string.
            displayNames[std::size_t(*skill)] = value.get<std::string>();
        }
    }

    // Seeded with the templates read earlier, so a clash with one of those is caught just like a
    // clash within this file.
    std::set<std::string, std::less<>> templateNames;
    for (const ObjectDescription& def : templatesToCreate) templateNames.insert(def.name);
    if (const json* list = c.Field(doc, "templates", "", false)) {
        c.Expect(*list, json::value_t::array, "/templates", "a list");
        c.Limit(*list, "/templates", kMaxTemplates);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string p = "/templates/" + std::to_string(i);
            ObjectDescription def = c.CheckObject((*list)[i], p);
            // insert reports false for a name already present: if entries 0 and 1 share a name,
            // the failure points at /templates/1/name. The set keeps its own copy, so `def` can be
            // moved away afterwards.
            if (!templateNames.insert(def.name).second)
                c.Fail(p + "/name", "a second template named \"" + def.name + "\"");
            templatesToCreate.push_back(std::move(def));
        }
    }

    // A file without trees is valid; its templates have already been added by now.
    const json* trees = c.Field(doc, "skillTrees", "", false);
    if (!trees) return;
    c.Expect(*trees, json::value_t::array, "/skillTrees", "a list");
    c.Limit(*trees, "/skillTrees", kMaxSkillTrees);
    std::set<std::string, std::less<>> characters;
    for (std::size_t t = 0; t < trees->size(); ++t) {
        const json& v = (*trees)[t];
        const std::string tp = "/skillTrees/" + std::to_string(t);
        c.Expect(v, json::value_t::object, tp, "an object");
        c.OnlyKeys(v, tp, {"character", "model", "color", "playerIcon", "branches"});
        SkillTreeDesign tree;
        c.String(v, "character", tp, tree.character, true);
        // Allows one tree per character, so finding a design by character name is never ambiguous.
        if (!characters.insert(tree.character).second)
            c.Fail(tp + "/character", "a second tree for \"" + tree.character + "\"");
        c.String(v, "model", tp, tree.model);
        if (const json* x = c.Field(v, "color", tp, false)) tree.color = c.ReadColor(*x, tp + "/color");
        c.String(v, "playerIcon", tp, tree.playerIcon);
        // Dereferenced at once, which holds only because the field is asked for as required.
        const json& branches = *c.Field(v, "branches", tp, true);
        // The position in the list is the branch number, so all five must be present, even those
        // without skills.
        if (!branches.is_array() || branches.size() != std::size_t(kSkillBranchCount))
            c.Fail(tp + "/branches", "must be a list of " + std::to_string(kSkillBranchCount) + " branches");
        for (int b = 0; b < kSkillBranchCount; ++b) {
            const json& nodes = branches[std::size_t(b)];
            // Paths grow level by level: node 5 of branch 2 in the first tree is reported as
            // /skillTrees/0/branches/2/5.
            const std::string bp = tp + "/branches/" + std::to_string(b);
            c.Expect(nodes, json::value_t::array, bp, "a list of skills");
            c.Limit(nodes, bp, kMaxBranchSkills);
            for (std::size_t n = 0; n < nodes.size(); ++n) {
                const json& node = nodes[n];
                const std::string np = bp + "/" + std::to_string(n);
                c.Expect(node, json::value_t::object, np, "an object");
                c.OnlyKeys(node, np,
                           {"skill", "isUnlock", "isSelected", "preSkill", "skillValue", "skillPoint", "Coin",
                            "skillSprite"});
                SkillData data;
                std::string name;
                c.String(node, "skill", np, name, true);
                const auto skill = ParseSkillName(name);
                if (!skill) c.Fail(np + "/skill", "unknown skill \"" + name + "\"");
                // A known skill name is not enough, because the skill is created by copying its
                // template. Templates from this file and from the caller's list both count.
                if (!templateNames.count(name))
                    c.Fail(np + "/skill", "no skill template named \"" + name + "\"");
                data.skill = *skill;
                c.Bool(node, "isUnlock", np, data.isUnlock);
                c.Bool(node, "isSelected", np, data.isSelected);
                c.Bool(node, "preSkill", np, data.preSkill);
                c.Int(node, "skillValue", np, data.skillValue, 0, 100000);
                c.Int(node, "skillPoint", np, data.skillPoint, 0, 100000);
                c.Int(node, "Coin", np, data.Coin, 0, 100000000);
                c.String(node, "skillSprite", np, data.skillSprite);
                // A node is locked, bought, or bought and selected, matching the saved codes 0, 1
                // and 2; selected but locked has no code.
                if (data.isSelected && !data.isUnlock)
                    c.Fail(np + "/isSelected", "a selected skill must be unlocked");
                // File order is kept, so node n of the file is index n of the branch, the index
                // that saved records go by.
                tree.branches[std::size_t(b)].push_back(std::move(data));
            }
        }
        // Copied rather than moved, because the next tree needs the same names.
        tree.displayNames = displayNames;
        skillTrees.push_back(std::move(tree));
    }
}

}  // namespace vorna
