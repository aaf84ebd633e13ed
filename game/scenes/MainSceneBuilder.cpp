#include "game/scenes/MainSceneBuilder.h"
#include "game/core/AssistOptions.h"
#include "game/scenes/DeathReplay.h"
#include "game/world/ShapeMark.h"
#include "game/ui/GameScreens.h"

// [SECTION] reading and checking  [SECTION] objects  [SECTION] the scene  [SECTION] registration
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/JsonDepth.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/SpriteBook.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/CoinManager.h"
#include "game/player/DefaultCharacterSelection.h"
#include "game/player/ScoreManager.h"
#include "game/quests/QuestsCatalog.h"
#include "engine/DataError.h"
#include "game/scenes/SpriteCheck.h"
#include "game/core/ObjectBuilder.h"
#include "game/core/TemplateFactory.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/SimulatedAdService.h"
#include "game/core/SkillName.h"
#include "game/skills/SkillTreeBook.h"
#include "game/core/ValueReader.h"

#ifndef VORNA_ASSET_DIR
#define VORNA_ASSET_DIR "assets"
#endif

namespace vorna {

using nlohmann::json;

namespace {

// [SECTION] reading and checking

std::string TypeName(const json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    if (v.is_string()) return "a text";
    if (v.is_boolean()) return "true or false";
    if (v.is_number()) return "a number";
    return "null";
}

// Lists a mod can never need to grow past: ten times what the game ships (at least 16).
// Beyond them a file is refused before anything is built from it, so no data file runs for
// minutes or takes gigabytes.
constexpr std::size_t kMaxFileBytes = 4u << 20;  // the largest shipped file is under 32 KB
constexpr std::size_t kMaxMaps = 40;
constexpr std::size_t kMaxMapListNames = 50;
constexpr std::size_t kMaxSceneObjects = 40;
constexpr std::size_t kMaxQuestTemplates = 100;
constexpr std::size_t kMaxPoolTemplates = 660;
constexpr std::size_t kMaxTemplatesToCreate = 230;
constexpr std::size_t kMaxSkillTrees = 16;
constexpr std::size_t kMaxBranchSkills = 60;
constexpr std::size_t kMaxChildren = 16;
constexpr std::size_t kMaxComponents = 16;
constexpr int kMaxObjectDepth = 20;
constexpr int kMaxJsonDepth = 100;  // the shipped files nest 7 deep
constexpr long long kMaxBufferedCopies = 2780;

// Checks one file's values, naming the file and the path in every complaint.
class Checker {
public:
    explicit Checker(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw DataError(file_, path.empty() ? "/" : path, problem);
    }
    void Expect(const json& v, json::value_t type, const std::string& path, const char* what) const {
        bool ok = v.type() == type;
        if (type == json::value_t::number_float) ok = v.is_number();
        if (!ok) Fail(path, std::string("must be ") + what + ", not " + TypeName(v));
    }
    /// A list of at most `most` entries.
    void Limit(const json& list, const std::string& path, std::size_t most) const {
        if (list.size() > most)
            Fail(path, "has " + std::to_string(list.size()) + " entries, more than the " + std::to_string(most) +
                           " the game takes");
    }
    void OnlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> keys) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Fail(path + "/" + it.key(), "unknown field");
        }
    }
    const json* Field(const json& obj, const char* key, const std::string& path, bool required) const {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(path + "/" + key, "is missing");
            return nullptr;
        }
        return &*it;
    }
    void Float(const json& obj, const char* key, const std::string& path, float& out, float lo, float hi,
               bool required = false) const {
        const json* v = Field(obj, key, path, required);
        if (!v) return;
        if (!v->is_number()) Fail(path + "/" + key, "must be a number, not " + TypeName(*v));
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi)
            Fail(path + "/" + key, "out of range (" + Num(lo) + " to " + Num(hi) + ")");
        out = float(d);
    }
    void Int(const json& obj, const char* key, const std::string& path, std::int32_t& out, std::int32_t lo,
             std::int32_t hi, bool required = false) const {
        const json* v = Field(obj, key, path, required);
        if (!v) return;
        if (!v->is_number_integer()) Fail(path + "/" + key, "must be a whole number, not " + TypeName(*v));
        const double d = v->get<double>();
        if (d < lo || d > hi)
            Fail(path + "/" + key, "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
        out = std::int32_t(v->get<long long>());
    }
    void Bool(const json& obj, const char* key, const std::string& path, bool& out) const {
        const json* v = Field(obj, key, path, false);
        if (!v) return;
        if (!v->is_boolean()) Fail(path + "/" + key, "must be true or false, not " + TypeName(*v));
        out = v->get<bool>();
    }
    void String(const json& obj, const char* key, const std::string& path, std::string& out,
                bool required = false) const {
        const json* v = Field(obj, key, path, required);
        if (!v) return;
        if (!v->is_string()) Fail(path + "/" + key, "must be a text, not " + TypeName(*v));
        out = v->get<std::string>();
        if (required && out.empty()) Fail(path + "/" + key, "must not be empty");
    }
    void Vector(const json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != 3) Fail(path, "must be three numbers [x, y, z]");
        for (const json& n : v)
            if (!n.is_number() || !std::isfinite(n.get<double>()))
                Fail(path, "must be three numbers [x, y, z]");
    }
    /// "#RRGGBB" or [r, g, b] / [r, g, b, a] with channels in 0..1.
    Color ReadColor(const json& v, const std::string& path) const {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if (s.size() == 7 && s[0] == '#') {
                char* end = nullptr;
                const unsigned long rgb = std::strtoul(s.c_str() + 1, &end, 16);
                if (end && *end == '\0') return Color::Hex(unsigned(rgb));
            }
            Fail(path, "must be a colour \"#RRGGBB\" or [r, g, b(, a)] in 0..1");
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            Fail(path, "must be a colour \"#RRGGBB\" or [r, g, b(, a)] in 0..1");
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1)
                Fail(path + "/" + std::to_string(i), "must be a colour channel in 0..1");
            c[i] = v[i].get<float>();
        }
        return Color(c[0], c[1], c[2], c[3]);
    }
    template <class E>
    std::vector<E> EnumList(const json& obj, const char* key, const std::string& path, bool required,
                            bool allowNone = true) const {
        std::vector<E> out;
        const json* v = Field(obj, key, path, required);
        if (!v) return out;
        const std::string p = path + "/" + key;
        if (!v->is_array()) Fail(p, "must be a list of names, not " + TypeName(*v));
        Limit(*v, p, kMaxMapListNames);
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& n = (*v)[i];
            const std::string ip = p + "/" + std::to_string(i);
            if (!n.is_string()) Fail(ip, "must be a name, not " + TypeName(n));
            auto parsed = ParsePoolTypeName<E>(n.get<std::string>());
            if (!parsed || (!allowNone && PoolTypeName(*parsed) == "None"))
                Fail(ip, "unknown name \"" + n.get<std::string>() + "\"" + Allowed<E>());
            out.push_back(*parsed);
        }
        return out;
    }

private:
    static std::string Num(float f) {
        std::string s = std::to_string(f);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    template <class E>
    static std::string Allowed() {
        std::string s = " (one of";
        for (std::string_view t : PoolTypeTexts<E>::texts) s += " " + std::string(t);
        return s + ")";
    }
    std::string file_;
};

json ReadJson(const std::string& dir, const char* name) {
    std::string bytes;
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    if (!Storage::ReadFile(path, bytes, kMaxFileBytes)) {
        if (errno == EFBIG)
            throw DataError(path.string(), "/", "is larger than the " + std::to_string(kMaxFileBytes >> 20) +
                                                    " MB the game reads");
        throw DataError(path.string(), "/", "cannot be read: " + Storage::Reason(errno));
    }
    if (const int depth = JsonDepth::Of(bytes); depth > kMaxJsonDepth)
        throw DataError(path.string(), "/", "nests lists and objects " + std::to_string(depth) +
                                                " deep, more than the " + std::to_string(kMaxJsonDepth) +
                                                " the game takes");
    try {
        json doc = json::parse(bytes);
        if (!doc.is_object())
            throw DataError(path.string(), "/", "must hold an object, not " + TypeName(doc));
        return doc;
    } catch (const json::exception& e) {
        // Parse errors, and numbers beyond the range of a double ("1e999").
        throw DataError(path.string(), "/", std::string("is not valid JSON: ") + e.what());
    }
}

// Checks an object description (recursively) and keeps it for the builder.
MainSceneData::ObjectSpec CheckObject(const Checker& c, const json& v, const std::string& path,
                                      std::initializer_list<const char*> extraKeys = {}) {
    c.Expect(v, json::value_t::object, path, "an object");
    int depth = 0;
    for (std::size_t at = path.find("/children/"); at != std::string::npos; at = path.find("/children/", at + 1))
        ++depth;
    if (depth > kMaxObjectDepth)
        c.Fail(path, "is nested " + std::to_string(depth) + " children deep, more than the " +
                         std::to_string(kMaxObjectDepth) + " the game takes");
    for (auto it = v.begin(); it != v.end(); ++it) {
        static const std::set<std::string, std::less<>> known{
            "name",   "tag",   "layer",       "active",   "position",   "rotation",
            "scale",  "model", "modelOffset", "material", "castShadow", "collider",
            "camera", "light", "animator",    "trail",    "children",   "components"};
        bool ok = known.count(it.key()) != 0;
        for (const char* k : extraKeys) ok = ok || it.key() == k;
        if (!ok) c.Fail(path + "/" + it.key(), "unknown field");
    }
    MainSceneData::ObjectSpec def;
    c.String(v, "name", path, def.name, true);
    std::string text;
    c.String(v, "tag", path, text);
    c.String(v, "model", path, text);
    c.String(v, "material", path, text);
    std::int32_t layer = 0;
    c.Int(v, "layer", path, layer, 0, 31);
    bool flag = false;
    c.Bool(v, "active", path, flag);
    c.Bool(v, "castShadow", path, flag);
    c.Bool(v, "animator", path, flag);
    for (const char* k : {"position", "rotation", "scale", "modelOffset"})
        if (const json* x = c.Field(v, k, path, false)) c.Vector(*x, path + "/" + k);
    if (const json* col = c.Field(v, "collider", path, false)) {
        const std::string p = path + "/collider";
        c.Expect(*col, json::value_t::object, p, "an object");
        c.OnlyKeys(*col, p, {"shape", "size", "center", "radius"});
        std::string shape;
        c.String(*col, "shape", p, shape, true);
        if (shape != "box" && shape != "sphere") c.Fail(p + "/shape", "must be \"box\" or \"sphere\"");
        if (const json* x = c.Field(*col, "size", p, false)) c.Vector(*x, p + "/size");
        if (const json* x = c.Field(*col, "center", p, false)) c.Vector(*x, p + "/center");
        float r = 0;
        c.Float(*col, "radius", p, r, 0.0f, 1000.0f);
    }
    if (const json* cam = c.Field(v, "camera", path, false)) {
        const std::string p = path + "/camera";
        c.Expect(*cam, json::value_t::object, p, "an object");
        c.OnlyKeys(*cam, p, {"fieldOfView", "nearClip", "farClip", "background", "fogStart", "fogEnd"});
        float f = 0;
        c.Float(*cam, "fieldOfView", p, f, 1, 179);
        c.Float(*cam, "nearClip", p, f, 0.001f, 1000);
        c.Float(*cam, "farClip", p, f, 0.01f, 100000);
        c.Float(*cam, "fogStart", p, f, 0, 100000);
        c.Float(*cam, "fogEnd", p, f, 0, 100000);
        if (const json* x = c.Field(*cam, "background", p, false)) c.ReadColor(*x, p + "/background");
    }
    if (const json* light = c.Field(v, "light", path, false)) {
        const std::string p = path + "/light";
        c.Expect(*light, json::value_t::object, p, "an object");
        c.OnlyKeys(*light, p, {"color", "intensity", "ambient"});
        float f = 0;
        c.Float(*light, "intensity", p, f, 0, 100);
        c.Float(*light, "ambient", p, f, 0, 1);
        if (const json* x = c.Field(*light, "color", p, false)) c.ReadColor(*x, p + "/color");
    }
    if (const json* trail = c.Field(v, "trail", path, false)) {
        const std::string p = path + "/trail";
        c.Expect(*trail, json::value_t::object, p, "an object");
        c.OnlyKeys(*trail, p, {"time", "startWidth", "endWidth", "color"});
        float f = 0;
        c.Float(*trail, "time", p, f, 0, 60);
        c.Float(*trail, "startWidth", p, f, 0, 100);
        c.Float(*trail, "endWidth", p, f, 0, 100);
        if (const json* x = c.Field(*trail, "color", p, false)) c.ReadColor(*x, p + "/color");
    }
    if (const json* kids = c.Field(v, "children", path, false)) {
        c.Expect(*kids, json::value_t::array, path + "/children", "a list");
        c.Limit(*kids, path + "/children", kMaxChildren);
        for (std::size_t i = 0; i < kids->size(); ++i)
            CheckObject(c, (*kids)[i], path + "/children/" + std::to_string(i));
    }
    if (const json* comps = c.Field(v, "components", path, false)) {
        c.Expect(*comps, json::value_t::array, path + "/components", "a list");
        c.Limit(*comps, path + "/components", kMaxComponents);
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const json& e = (*comps)[i];
            const std::string p = path + "/components/" + std::to_string(i);
            c.Expect(e, json::value_t::object, p, "an object");
            c.OnlyKeys(e, p, {"type", "values"});
            std::string type;
            c.String(e, "type", p, type, true);
            if (!TemplateFactory::Find(type))
                c.Fail(p + "/type", "no behaviour of type \"" + type + "\" is known");
            if (const json* values = c.Field(e, "values", p, false))
                c.Expect(*values, json::value_t::object, p + "/values", "an object");
        }
    }
    def.json = std::make_shared<const json>(v);
    def.file = c.file();
    def.path = path;
    return def;
}

void ReadTuning(const Checker& c, const json& v, const std::string& path, MainSceneData::Tuning& t) {
    c.Expect(v, json::value_t::object, path, "an object");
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
    if (t.minTrap > t.maxTrap) c.Fail(path + "/minTrap", "must not exceed maxTrap");
    if (t.minEnemy > t.maxEnemy) c.Fail(path + "/minEnemy", "must not exceed maxEnemy");
}

void ReadMaterials(const Checker& c, const json& v, const std::string& path, MainSceneData::Materials& m) {
    c.Expect(v, json::value_t::object, path, "an object");
    c.OnlyKeys(v, path,
               {"squareGroundMaterial", "squareGroundMaterialSub", "groundHorMaterial",
                "groundHorMaterialSub", "groundVerMaterial", "groundVerMaterialSub"});
    for (auto [key, field] : {std::pair{"squareGroundMaterial", &m.squareGroundMaterial},
                              {"squareGroundMaterialSub", &m.squareGroundMaterialSub}}) {
        const json* x = c.Field(v, key, path, false);
        if (!x) continue;
        const std::string p = path + "/" + key;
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

MainSceneData::Map ReadMap(const Checker& c, const json& v, const std::string& path) {
    c.Expect(v, json::value_t::object, path, "an object");
    c.OnlyKeys(v, path,
               {"mapName", "mapLength", "ColorGround", "normalEnemyList", "dangerEnemyList", "trapList",
                "summonList", "powerUpList"});
    MainSceneData::Map m;
    std::string name;
    c.String(v, "mapName", path, name, true);
    auto parsed = ParsePoolTypeName<MapName>(name);
    if (!parsed || *parsed == MapName::None)
        c.Fail(path + "/mapName", "unknown map \"" + name + "\" (one of Forest Desert Wood Cemetery)");
    m.mapName = *parsed;
    c.Int(v, "mapLength", path, m.mapLength, 1, 100000, true);
    m.ColorGround = c.ReadColor(*c.Field(v, "ColorGround", path, true), path + "/ColorGround");
    m.normalEnemyList = c.EnumList<NormalEnemyName>(v, "normalEnemyList", path, false);
    m.dangerEnemyList = c.EnumList<DangerEnemyName>(v, "dangerEnemyList", path, false);
    m.trapList = c.EnumList<GroundName>(v, "trapList", path, true);
    // Hazard rows need a trap ground to place.
    if (m.trapList.empty()) c.Fail(path + "/trapList", "must name at least one trap ground");
    m.summonList = c.EnumList<summonName>(v, "summonList", path, false);
    m.powerUpList = c.EnumList<PowerUp>(v, "powerUpList", path, false);
    return m;
}

// The skill trees and the skill templates, from the optional "skills.json": without it the
// characters play without skills. Every skill a tree names needs a template to copy.
constexpr const char* kSkillsFile = "skills.json";

void ReadSkills(const std::string& dir, MainSceneData& d) {
    const std::filesystem::path path = std::filesystem::path(dir) / kSkillsFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const json doc = ReadJson(dir, kSkillsFile);
    const Checker c(path.string());
    c.OnlyKeys(doc, "", {"skillNames", "skillTrees", "templates"});

    // The names a player reads; a skill without one shows its own name.
    std::array<std::string, kSkillNameCount> displayNames;
    if (const json* names = c.Field(doc, "skillNames", "", false)) {
        c.Expect(*names, json::value_t::object, "/skillNames", "an object of skill names");
        for (const auto& [key, value] : names->items()) {
            const std::string np = "/skillNames/" + key;
            const auto skill = ParseSkillName(key);
            if (!skill) c.Fail(np, "unknown skill \"" + key + "\"");
            if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
                value.get_ref<const std::string&>().size() > 24)
                c.Fail(np, "must be a name of 1 to 24 characters");
            displayNames[std::size_t(*skill)] = value.get<std::string>();
        }
    }

    std::set<std::string, std::less<>> templateNames;
    for (const MainSceneData::ObjectSpec& def : d.templatesToCreate) templateNames.insert(def.name);
    if (const json* list = c.Field(doc, "templates", "", false)) {
        c.Expect(*list, json::value_t::array, "/templates", "a list");
        c.Limit(*list, "/templates", kMaxTemplatesToCreate);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string p = "/templates/" + std::to_string(i);
            MainSceneData::ObjectSpec def = CheckObject(c, (*list)[i], p);
            if (!templateNames.insert(def.name).second)
                c.Fail(p + "/name", "a second template named \"" + def.name + "\"");
            d.templatesToCreate.push_back(std::move(def));
        }
    }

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
        if (!characters.insert(tree.character).second)
            c.Fail(tp + "/character", "a second tree for \"" + tree.character + "\"");
        c.String(v, "model", tp, tree.model);
        if (const json* x = c.Field(v, "color", tp, false)) tree.color = c.ReadColor(*x, tp + "/color");
        c.String(v, "playerIcon", tp, tree.playerIcon);
        const json& branches = *c.Field(v, "branches", tp, true);
        if (!branches.is_array() || branches.size() != std::size_t(kSkillBranchCount))
            c.Fail(tp + "/branches", "must be a list of " + std::to_string(kSkillBranchCount) + " branches");
        for (int b = 0; b < kSkillBranchCount; ++b) {
            const json& nodes = branches[std::size_t(b)];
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
                if (data.isSelected && !data.isUnlock)
                    c.Fail(np + "/isSelected", "a selected skill must be unlocked");
                tree.branches[std::size_t(b)].push_back(std::move(data));
            }
        }
        tree.displayNames = displayNames;
        d.skillTrees.push_back(std::move(tree));
    }
}

// Every name the game asks the pool for, beside the names of the map lists.
constexpr std::string_view kRequiredTypes[] = {
    ObjectPool::Type_Square,          ObjectPool::Type_Coin,         ObjectPool::Type_ChaseEnemy,
    ObjectPool::Type_Poision,         ObjectPool::Type_FireSpirit,   ObjectPool::Type_Arrow,
    ObjectPool::Type_SlowBleedEffect, ObjectPool::Type_CoinEffect,   ObjectPool::Type_HealthEffect,
    ObjectPool::Type_ManaEffect,      ObjectPool::Type_ShieldEffect, ObjectPool::Type_BloodEffect,
    ObjectPool::Type_DeadEffect,      ObjectPool::Type_AimEffect,    ObjectPool::Type_Collapse1Effect,
    ObjectPool::Type_SummonEffect,    ObjectPool::Type_BuffPack,     ObjectPool::Type_ShieldActiveEfx,
};

// The quest section: the words of the four sentences and the quest templates, each with
// exactly one quest kind.
void ReadQuests(const Checker& c, const json& v, const std::string& path, MainSceneData::Quests& q) {
    c.Expect(v, json::value_t::object, path, "an object");
    c.OnlyKeys(v, path, {"killQuestDescribe", "nonKillQuestDescribe", "collectQuestDescribe", "overQuestDescribe",
                         "templates"});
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
    if (list.empty()) c.Fail(tp, "must hold at least one quest template");
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = tp + "/" + std::to_string(i);
        MainSceneData::ObjectSpec def = CheckObject(c, list[i], p);
        if (!names.insert(def.name).second) c.Fail(p + "/name", "a second quest template named \"" + def.name + "\"");
        int kinds = 0;
        for (const json& e : def.json->value("components", json::array())) {
            const std::string type = e.value("type", std::string());
            kinds += type == "KillQuestController" || type == "NoneKillQuestController" ||
                     type == "CollectQuestController" || type == "OverQuestController";
        }
        if (kinds != 1)
            c.Fail(p + "/components",
                   "must hold exactly one quest kind (KillQuestController, NoneKillQuestController, "
                   "CollectQuestController or OverQuestController)");
        q.templates.push_back(std::move(def));
    }
}

// A scene holds one of each manager: a second one would replace the first while the scene is
// being built, and one in a template would be copied again and again.
void CheckSingleInstances(const MainSceneData& d) {
    std::map<std::string, std::string, std::less<>> first;  // type -> where it stands
    auto walk = [&](auto& self, const Checker& c, const json& v, const std::string& path, bool inTemplate) -> void {
        if (auto comps = v.find("components"); comps != v.end())
            for (std::size_t i = 0; i < comps->size(); ++i) {
                const std::string type = (*comps)[i].value("type", std::string());
                if (!TemplateFactory::IsSingleInstance(type)) continue;
                const std::string p = path + "/components/" + std::to_string(i);
                if (inTemplate)
                    c.Fail(p + "/type", "a " + type + " cannot be part of a template: the scene holds one " + type +
                                            ", and every copy would replace it");
                auto [it, fresh] = first.emplace(type, c.file() + " at " + p);
                if (!fresh)
                    c.Fail(p + "/type", "a second " + type + " (the first is in " + it->second +
                                            "); the scene holds one");
            }
        if (auto kids = v.find("children"); kids != v.end())
            for (std::size_t i = 0; i < kids->size(); ++i)
                self(self, c, (*kids)[i], path + "/children/" + std::to_string(i), inTemplate);
    };
    auto each = [&](const MainSceneData::ObjectSpec& def, bool inTemplate) {
        walk(walk, Checker(def.file), *def.json, def.path, inTemplate);
    };
    each(d.player, false);
    for (const auto& def : d.sceneObjects) each(def, false);
    for (const auto& def : d.screens) each(def, false);
    for (const auto& t : d.templates) each(t.def, true);
    for (const auto& def : d.templatesToCreate) each(def, true);
    for (const auto& def : d.quests.templates) each(def, true);
}

std::unique_ptr<MainSceneData>& Kept() {
    static std::unique_ptr<MainSceneData> kept;
    return kept;
}

// [SECTION] objects

}  // namespace

// [SECTION] reading and checking

namespace {
std::string& DefaultAssetDir() {
    static std::string dir = VORNA_ASSET_DIR;
    return dir;
}
}  // namespace

std::string MainSceneBuilder::AssetDir() {
    if (const char* env = std::getenv("VORNA_ASSET_DIR"); env && *env) return env;
    return DefaultAssetDir();
}

void MainSceneBuilder::SetDefaultAssetDir(std::string dir) {
    DefaultAssetDir() = std::move(dir);
}

MainSceneData MainSceneBuilder::ParseData(const std::string& assetDir) {
    MainSceneData d;
    d.dir = assetDir;
    const std::string mainPath = (std::filesystem::path(assetDir) / kMainFile).string();
    const std::string poolPath = (std::filesystem::path(assetDir) / kPoolFile).string();
    const json main = ReadJson(assetDir, kMainFile);
    const json pool = ReadJson(assetDir, kPoolFile);
    const Checker mc(mainPath), pc(poolPath);

    mc.OnlyKeys(
        main, "",
        {"gameManager", "materials", "objectPool", "adService", "maps", "player", "sceneObjects", "screens", "quests"});
    if (const json* v = mc.Field(main, "gameManager", "", false))
        ReadTuning(mc, *v, "/gameManager", d.tuning);
    if (const json* v = mc.Field(main, "materials", "", false))
        ReadMaterials(mc, *v, "/materials", d.materials);
    if (const json* v = mc.Field(main, "objectPool", "", false)) {
        mc.Expect(*v, json::value_t::object, "/objectPool", "an object");
        mc.OnlyKeys(*v, "/objectPool", {"defaultBufferAmount"});
        mc.Int(*v, "defaultBufferAmount", "/objectPool", d.defaultBufferAmount, 0, 10000);
    }
    if (const json* v = mc.Field(main, "adService", "", false)) {
        mc.Expect(*v, json::value_t::object, "/adService", "an object");
        mc.OnlyKeys(*v, "/adService", {"autoDelay", "autoWatch", "promotion"});
        mc.Bool(*v, "promotion", "/adService", d.adPromotion);
        mc.Float(*v, "autoDelay", "/adService", d.adAutoDelay, -1, 3600);
        mc.Bool(*v, "autoWatch", "/adService", d.adAutoWatch);
    }
    const json& maps = *mc.Field(main, "maps", "", true);
    mc.Expect(maps, json::value_t::array, "/maps", "a list");
    mc.Limit(maps, "/maps", kMaxMaps);
    if (maps.empty()) mc.Fail("/maps", "must hold at least one map");
    for (std::size_t i = 0; i < maps.size(); ++i)
        d.maps.push_back(ReadMap(mc, maps[i], "/maps/" + std::to_string(i)));

    d.player = CheckObject(mc, *mc.Field(main, "player", "", true), "/player");
    if (d.player.json->value("tag", std::string()) != "Player") mc.Fail("/player/tag", "must be \"Player\"");
    for (const char* key : {"sceneObjects", "screens"}) {
        const json* list = mc.Field(main, key, "", false);
        if (!list) continue;
        const std::string p = std::string("/") + key;
        mc.Expect(*list, json::value_t::array, p, "a list");
        mc.Limit(*list, p, kMaxSceneObjects);
        auto& out = std::string(key) == "screens" ? d.screens : d.sceneObjects;
        for (std::size_t i = 0; i < list->size(); ++i)
            out.push_back(CheckObject(mc, (*list)[i], p + "/" + std::to_string(i)));
    }

    if (const json* v = mc.Field(main, "quests", "", false)) ReadQuests(mc, *v, "/quests", d.quests);
    // A quest manager draws from the quest templates, so it needs them.
    for (std::size_t i = 0; i < d.sceneObjects.size(); ++i)
        for (const json& e : d.sceneObjects[i].json->value("components", json::array()))
            if (e.value("type", std::string()) == "QuestManager" && d.quests.templates.empty())
                mc.Fail("/quests", "is missing (the scene object at /sceneObjects/" + std::to_string(i) +
                                       " is a QuestManager, which draws from the quest templates)");

    pc.OnlyKeys(pool, "", {"templates", "templatesToCreate"});
    const json& templates = *pc.Field(pool, "templates", "", true);
    pc.Expect(templates, json::value_t::array, "/templates", "a list");
    pc.Limit(templates, "/templates", kMaxPoolTemplates);
    std::set<std::string, std::less<>> names;
    long long buffered = 0;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const std::string p = "/templates/" + std::to_string(i);
        MainSceneData::Template t;
        t.def = CheckObject(pc, templates[i], p, {"amountToBuffer"});
        pc.Int(templates[i], "amountToBuffer", p, t.amountToBuffer, 0, 10000);
        if (!names.insert(t.def.name).second)
            pc.Fail(p + "/name", "a second template named \"" + t.def.name + "\"");
        // The pool makes these copies before the first frame.
        buffered += std::max(t.amountToBuffer, d.defaultBufferAmount);
        if (buffered > kMaxBufferedCopies)
            pc.Fail(p + "/amountToBuffer", "brings the buffered copies to " + std::to_string(buffered) +
                                               ", more than the " + std::to_string(kMaxBufferedCopies) +
                                               " the game takes in all");
        d.templates.push_back(std::move(t));
    }
    if (const json* create = pc.Field(pool, "templatesToCreate", "", false)) {
        pc.Expect(*create, json::value_t::array, "/templatesToCreate", "a list");
        pc.Limit(*create, "/templatesToCreate", kMaxTemplatesToCreate);
        for (std::size_t i = 0; i < create->size(); ++i)
            d.templatesToCreate.push_back(
                CheckObject(pc, (*create)[i], "/templatesToCreate/" + std::to_string(i)));
    }

    // Every name a map lists, and every name the game asks for, must have a template.
    auto need = [&](std::string_view type, const std::string& where) {
        if (names.count(type)) return;
        if (where.empty())
            pc.Fail("/templates",
                    "no template named \"" + std::string(type) + "\" (the game asks the pool for it)");
        mc.Fail(where, "no pool template named \"" + std::string(type) + "\" in " + std::string(kPoolFile));
    };
    for (std::size_t m = 0; m < d.maps.size(); ++m) {
        const auto& map = d.maps[m];
        const std::string p = "/maps/" + std::to_string(m);
        need(PoolTypeName(map.mapName), p + "/mapName");
        auto each = [&](const auto& list, const char* key) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (PoolTypeName(list[i]) != "None")
                    need(PoolTypeName(list[i]), p + "/" + key + "/" + std::to_string(i));
        };
        each(map.normalEnemyList, "normalEnemyList");
        each(map.dangerEnemyList, "dangerEnemyList");
        each(map.trapList, "trapList");
        each(map.summonList, "summonList");
        each(map.powerUpList, "powerUpList");
    }
    for (std::string_view type : kRequiredTypes) need(type, "");
    ReadSkills(assetDir, d);
    const std::filesystem::path skillsPath = std::filesystem::path(assetDir) / kSkillsFile;
    std::error_code ec;
    const json skills = std::filesystem::exists(skillsPath, ec) ? ReadJson(assetDir, kSkillsFile) : json();
    d.sprites = SpriteCheck::Read(assetDir, {{mainPath, &main}, {poolPath, &pool}, {skillsPath.string(), &skills}});
    CheckSingleInstances(d);
    return d;
}

const MainSceneData& MainSceneBuilder::LoadData(const std::string& assetDir) {
    auto& kept = Kept();
    if (kept && assetDir.empty()) return *kept;
    const std::string dir = assetDir.empty() ? AssetDir() : assetDir;
    if (!kept || kept->dir != dir) {
        kept = std::make_unique<MainSceneData>(ParseData(dir));
        SpriteBook::SetCurrent(kept->sprites);
    }
    return *kept;
}

void MainSceneBuilder::ForgetData() {
    Kept().reset();
}

// [SECTION] objects

void MainSceneBuilder::BuildObject(GameObject& root, const MainSceneData::ObjectSpec& def) {
    ObjectBuilder::Build(root, def);
}

GameObject* MainSceneBuilder::CreateObject(Scene& scene, const MainSceneData::ObjectSpec& def,
                                           GameObject* parent) {
    GameObject* o = scene.CreateObject(def.name, parent);
    o->SetActive(false);
    BuildObject(*o, def);
    return o;
}

// [SECTION] the scene

void MainSceneBuilder::Build(Scene& scene) {
    const MainSceneData& d = LoadData();
    DeathReplay::Instance().BeginRun();
    // A run keeps the assist options it starts with.
    AssistOptions::Current() = AssistOptions::Load();
    ScoreManager::Ensure(scene);
    CoinManager::Ensure(scene);
    SimulatedAdService::Default().autoDelay = d.adAutoDelay;
    SimulatedAdService::Default().autoWatch = d.adAutoWatch;
    SimulatedAdService::Default().promotionOn = d.adPromotion;

    // Everything is built inactive and woken at the end, in an order where each manager finds
    // what it looks for when it wakes: the pool and the maps, the player, the scene's objects,
    // the game manager, the ad bridge, then the screens.
    std::vector<GameObject*> wake;
    auto inactive = [&](const std::string& name) {
        GameObject* o = scene.CreateObject(name);
        o->SetActive(false);
        wake.push_back(o);
        return o;
    };

    ObjectPool* pool = inactive("ObjectPoolManager")->AddComponent<ObjectPool>();
    pool->defaultBufferAmount = d.defaultBufferAmount;
    const bool marks = AssistOptions::Current().shapeMarks;
    for (const MainSceneData::Template& t : d.templates) {
        MainSceneData::ObjectSpec def = t.def;
        pool->templatesToLoad.push_back({Prefab{def.name,
                                                [def, marks](GameObject& root) {
                                                    MainSceneBuilder::BuildObject(root, def);
                                                    if (marks) ShapeMark::Attach(root);
                                                }},
                                         t.amountToBuffer});
    }
    for (const MainSceneData::ObjectSpec& def : d.templatesToCreate)
        pool->templatesToCreate.push_back(
            Prefab{def.name, [def](GameObject& root) { MainSceneBuilder::BuildObject(root, def); }});

    std::vector<Ref<GameObject>> maps;
    for (const MainSceneData::Map& m : d.maps) {
        GameObject* o = inactive("Map " + std::string(PoolTypeName(m.mapName)));
        auto* mc = o->AddComponent<MapController>();
        mc->mapName = m.mapName;
        mc->mapLength = m.mapLength;
        mc->ColorGround = m.ColorGround;
        mc->normalEnemyList = m.normalEnemyList;
        mc->dangerEnemyList = m.dangerEnemyList;
        mc->trapList = m.trapList;
        mc->summonList = m.summonList;
        mc->powerUpList = m.powerUpList;
        maps.emplace_back(o);
    }

    wake.push_back(CreateObject(scene, d.player));
    for (const auto& def : d.sceneObjects) wake.push_back(CreateObject(scene, def));
    QuestsCatalog::SetUpQuestManagers(wake, d.quests);
    // The quest manager copies its templates at its first frame; one trial build now makes a
    // template value that its behaviour refuses stop start-up here.
    for (const auto& def : d.quests.templates) scene.DestroyImmediate(CreateObject(scene, def));

    GameManager* gm = inactive("GameManager")->AddComponent<GameManager>();
    const MainSceneData::Tuning& t = d.tuning;
    gm->targetFrameRate = t.targetFrameRate;
    gm->levelMax = t.levelMax;
    gm->experienceUp = t.experienceUp;
    gm->manaRegen = t.manaRegen;
    gm->maxStepReset = t.maxStepReset;
    gm->maxBonusXP = t.maxBonusXP;
    gm->coinFrequency = t.coinFrequency;
    gm->powerUpFrequency = t.powerUpFrequency;
    gm->bleedSpeed = t.bleedSpeed;
    gm->bleedUpIndex = t.bleedUpIndex;
    gm->maxBleedSpeed = t.maxBleedSpeed;
    gm->objectProb = t.objectProb;
    gm->objectUpIndex = t.objectUpIndex;
    gm->maxObjectProb = t.maxObjectProb;
    gm->enemyProb = t.enemyProb;
    gm->enemyUpIndex = t.enemyUpIndex;
    gm->maxEnemyProb = t.maxEnemyProb;
    gm->dangerEnemyProb = t.dangerEnemyProb;
    gm->dangerEnemyUpIndex = t.dangerEnemyUpIndex;
    gm->maxDangerEnemyProb = t.maxDangerEnemyProb;
    gm->minTrap = t.minTrap;
    gm->maxTrap = t.maxTrap;
    gm->minEnemy = t.minEnemy;
    gm->maxEnemy = t.maxEnemy;
    gm->LocalRange = t.LocalRange;
    const MainSceneData::Materials& m = d.materials;
    gm->squareGroundMaterial = {Material::Shared(m.squareGroundMaterial[0]),
                                Material::Shared(m.squareGroundMaterial[1])};
    gm->squareGroundMaterialSub = {Material::Shared(m.squareGroundMaterialSub[0]),
                                   Material::Shared(m.squareGroundMaterialSub[1])};
    gm->groundHorMaterial = Material::Shared(m.groundHorMaterial);
    gm->groundHorMaterialSub = Material::Shared(m.groundHorMaterialSub);
    gm->groundVerMaterial = Material::Shared(m.groundVerMaterial);
    gm->groundVerMaterialSub = Material::Shared(m.groundVerMaterialSub);
    gm->MapList = maps;

    // Each tree is a playable character of the carousel, in the data's order.
    DefaultCharacterSelection::Shared().UseRoster(d.skillTrees);
    // The character models' skill trees take their designs from here.
    inactive("SkillTrees")->AddComponent<SkillTreeBook>()->trees = d.skillTrees;
    inactive(AndroidAdBridge::kObjectName)->AddComponent<AndroidAdBridge>();
    for (const auto& def : d.screens) wake.push_back(CreateObject(scene, def));

    for (GameObject* o : wake) o->SetActive(true);
    // The screens wake last, once every manager they talk to is awake.
    gm->fuhuo = GameScreens::Build(scene).reviveOffer;
    // The buffered copies are made now, before the first frame, so a template value that its
    // behaviour refuses stops start-up here.
    pool->Fill();
    // The copies made on demand (the skills) are tried once now, for the same reason.
    for (const MainSceneData::ObjectSpec& def : d.templatesToCreate)
        scene.DestroyImmediate(CreateObject(scene, def));
}

// [SECTION] registration

void MainSceneBuilder::Register() {
    Scene::RegisterBuilder("Main", &MainSceneBuilder::Build);
}

}  // namespace vorna
