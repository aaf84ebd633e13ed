/*
 * Turns a data folder into the playable main scene. ParseData reads the JSON files and checks them
 * against each other, LoadData keeps the result for later runs, and Build creates the objects from
 * it. Build makes its objects inactive, fills in their fields, wakes them in the order they were
 * listed, and then builds the game screens, fills the pool and makes trial copies. Bad data is
 * meant to stop start-up with the file and the path of the value, not to show up during play.
 */
#include "game/scenes/MainSceneBuilder.h"
#include "game/core/AssistOptions.h"
#include "game/scenes/DeathReplay.h"
#include "game/ui/GameScreens.h"
#include "game/world/ShapeMark.h"

// [SECTION] reading and checking  [SECTION] objects  [SECTION] the scene  [SECTION] registration
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/Collider.h"
#include "engine/DataError.h"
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
#include "game/core/DataChecker.h"
#include "game/core/ObjectBuilder.h"
#include "game/core/SkillName.h"
#include "game/core/TemplateFactory.h"
#include "game/core/ValueReader.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/FlowCatalog.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CoinManager.h"
#include "game/player/DefaultCharacterSelection.h"
#include "game/player/ScoreManager.h"
#include "game/quests/QuestsCatalog.h"
#include "game/scenes/SpriteCheck.h"
#include "game/skills/SkillTreeBook.h"
#include "game/skills/SkillsCatalog.h"

#ifndef VORNA_ASSET_DIR
// Used when the build defines no folder; being relative, it is looked up from the working
// directory.
#define VORNA_ASSET_DIR "assets"
#endif

namespace vorna {

using nlohmann::json;

namespace {

// [SECTION] reading and checking

// Lists a mod can never need to grow past: ten times what the game ships (at least 16).
// Beyond them a file is refused before anything is built from it, so no data file runs for
// minutes or takes gigabytes. The checker and the catalogs keep the limits of their sections.
constexpr std::size_t kMaxMaps = 40;
// Holds for sceneObjects and for screens separately, not for their sum.
constexpr std::size_t kMaxSceneObjects = 40;
constexpr std::size_t kMaxPoolTemplates = 660;
constexpr std::size_t kMaxTemplatesToCreate = 230;
// Counted over the whole pool, with each template adding the larger of its own amount and the
// default.
constexpr long long kMaxBufferedCopies = 2780;

// Every name the game asks the pool for, beside the names of the map lists.
constexpr std::string_view kRequiredTypes[] = {
    ObjectPool::Type_Square,          ObjectPool::Type_Coin,         ObjectPool::Type_ChaseEnemy,
    ObjectPool::Type_Poision,         ObjectPool::Type_FireSpirit,   ObjectPool::Type_Arrow,
    ObjectPool::Type_SlowBleedEffect, ObjectPool::Type_CoinEffect,   ObjectPool::Type_HealthEffect,
    ObjectPool::Type_ManaEffect,      ObjectPool::Type_ShieldEffect, ObjectPool::Type_BloodEffect,
    ObjectPool::Type_DeadEffect,      ObjectPool::Type_AimEffect,    ObjectPool::Type_Collapse1Effect,
    ObjectPool::Type_SummonEffect,    ObjectPool::Type_BuffPack,     ObjectPool::Type_ShieldActiveEfx,
};

// A scene holds one of each manager: a second one would replace the first while the scene is
// being built, and one in a template would be copied again and again.
void CheckSingleInstances(const MainSceneData& d) {
    // Filled across every walk below, so a manager in a screen is also compared with those of the
    // player and the scene objects.
    std::map<std::string, std::string, std::less<>> first;  // type -> where it stands
    // Goes through an object's components and then its children, building the JSON path on the
    // way, such as /player/children/0/components/2. The lambda is handed to itself as `self`
    // because it cannot name itself. Inside a template the first single-instance component already
    // fails; elsewhere the second of its type does.
    auto walk = [&](auto& self, const DataChecker& c, const json& v, const std::string& path,
                    bool inTemplate) -> void {
        if (auto comps = v.find("components"); comps != v.end())
            for (std::size_t i = 0; i < comps->size(); ++i) {
                const std::string type = (*comps)[i].value("type", std::string());
                if (!TemplateFactory::IsSingleInstance(type)) continue;
                const std::string p = path + "/components/" + std::to_string(i);
                if (inTemplate)
                    c.Fail(p + "/type", "a " + type + " cannot be part of a template: the scene holds one " +
                                            type + ", and every copy would replace it");
                auto [it, fresh] = first.emplace(type, c.file() + " at " + p);
                if (!fresh)
                    c.Fail(p + "/type",
                           "a second " + type + " (the first is in " + it->second + "); the scene holds one");
            }
        if (auto kids = v.find("children"); kids != v.end())
            for (std::size_t i = 0; i < kids->size(); ++i)
                self(self, c, (*kids)[i], path + "/children/" + std::to_string(i), inTemplate);
    };
    // The checker is made from the description's own file, so a failure names that file even
    // though the lists come from several.
    auto each = [&](const MainSceneData::ObjectDescription& def, bool inTemplate) {
        walk(walk, DataChecker(def.file), *def.json, def.path, inTemplate);
    };
    each(d.player, false);
    for (const auto& def : d.sceneObjects) each(def, false);
    for (const auto& def : d.screens) each(def, false);
    for (const auto& t : d.templates) each(t.def, true);
    for (const auto& def : d.templatesToCreate) each(def, true);
    for (const auto& def : d.quests.templates) each(def, true);
}

// The data of one folder at a time, or null before the first load and after ForgetData. Replacing
// it ends the life of any reference LoadData gave out.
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

// The environment variable wins over the default, and one that is set but empty counts as not set.
std::string MainSceneBuilder::AssetDir() {
    if (const char* env = std::getenv("VORNA_ASSET_DIR"); env && *env) return env;
    return DefaultAssetDir();
}

// Has no effect on data already kept: LoadData without a folder returns that data before it asks
// for the folder. Call this before the first load, or call ForgetData afterwards.
void MainSceneBuilder::SetDefaultAssetDir(std::string dir) {
    DefaultAssetDir() = std::move(dir);
}

// Reads from the folder into a fresh value and touches nothing kept, so a failure on the way
// leaves the data of an earlier load as it was. The order matters in places: the default buffer
// amount is needed for the pool's total, and the template names must be complete before the maps
// are checked against them.
MainSceneData MainSceneBuilder::ParseData(const std::string& assetDir) {
    MainSceneData d;
    d.dir = assetDir;
    const std::string mainPath = (std::filesystem::path(assetDir) / kMainFile).string();
    const std::string poolPath = (std::filesystem::path(assetDir) / kPoolFile).string();
    // Both documents stay alive to the end of the method, since the sprite check near the end
    // takes pointers to them.
    const json main = DataChecker::ReadJson(assetDir, kMainFile);
    const json pool = DataChecker::ReadJson(assetDir, kPoolFile);
    const DataChecker mc(mainPath), pc(poolPath);

    mc.OnlyKeys(main, "",
                {"gameManager", "materials", "objectPool", "adService", "maps", "player", "sceneObjects",
                 "screens", "quests"});
    // An optional section that is absent gives null here and leaves the defaults of MainSceneData
    // in place; the sections below work the same way.
    if (const json* v = mc.Field(main, "gameManager", "", false))
        FlowCatalog::ReadTuning(mc, *v, "/gameManager", d.tuning);
    if (const json* v = mc.Field(main, "materials", "", false))
        FlowCatalog::ReadMaterials(mc, *v, "/materials", d.materials);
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
        d.maps.push_back(FlowCatalog::ReadMap(mc, maps[i], "/maps/" + std::to_string(i)));

    d.player = mc.CheckObject(*mc.Field(main, "player", "", true), "/player");
    if (d.player.json->value("tag", std::string()) != "Player") mc.Fail("/player/tag", "must be \"Player\"");
    for (const char* key : {"sceneObjects", "screens"}) {
        const json* list = mc.Field(main, key, "", false);
        if (!list) continue;
        const std::string p = std::string("/") + key;
        mc.Expect(*list, json::value_t::array, p, "a list");
        mc.Limit(*list, p, kMaxSceneObjects);
        // One loop serves both lists, so they get the same checks and differ only in the path and
        // in where the objects go.
        auto& out = std::string(key) == "screens" ? d.screens : d.sceneObjects;
        for (std::size_t i = 0; i < list->size(); ++i)
            out.push_back(mc.CheckObject((*list)[i], p + "/" + std::to_string(i)));
    }

    if (const json* v = mc.Field(main, "quests", "", false))
        QuestsCatalog::ReadQuests(mc, *v, "/quests", d.quests);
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
    // Finds duplicates while the templates are read and answers `need` afterwards. The transparent
    // comparison lets it be searched with a string_view without making a string.
    std::set<std::string, std::less<>> names;
    long long buffered = 0;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const std::string p = "/templates/" + std::to_string(i);
        MainSceneData::Template t;
        t.def = pc.CheckObject(templates[i], p, {"amountToBuffer"});
        pc.Int(templates[i], "amountToBuffer", p, t.amountToBuffer, 0, 10000);
        if (!names.insert(t.def.name).second)
            pc.Fail(p + "/name", "a second template named \"" + t.def.name + "\"");
        // The pool makes these copies before the first frame.
        buffered += std::max(t.amountToBuffer, d.defaultBufferAmount);
        // Tested after each template, so the failure names the one that goes over. With 2770
        // copies so far, a template adding 10 reaches exactly 2780 and passes, while one adding 20
        // is refused. With a default of 5, a template asking for 0 still adds 5 and one asking for
        // 8 adds 8.
        if (buffered > kMaxBufferedCopies)
            pc.Fail(p + "/amountToBuffer", "brings the buffered copies to " + std::to_string(buffered) +
                                               ", more than the " + std::to_string(kMaxBufferedCopies) +
                                               " the game takes in all");
        d.templates.push_back(std::move(t));
    }
    // These names do not go into `names`, so a map that lists one of them still needs a template
    // of that name in the first list.
    if (const json* create = pc.Field(pool, "templatesToCreate", "", false)) {
        pc.Expect(*create, json::value_t::array, "/templatesToCreate", "a list");
        pc.Limit(*create, "/templatesToCreate", kMaxTemplatesToCreate);
        for (std::size_t i = 0; i < create->size(); ++i)
            d.templatesToCreate.push_back(
                pc.CheckObject((*create)[i], "/templatesToCreate/" + std::to_string(i)));
    }

    // Every name a map lists, and every name the game asks for, must have a template.
    auto need = [&](std::string_view type, const std::string& where) {
        // An empty `where` means the game itself asks for the name, and the pool file is blamed;
        // otherwise the blame goes to the entry in the main file that lists it.
        if (names.count(type)) return;
        if (where.empty())
            pc.Fail("/templates",
                    "no template named \"" + std::string(type) + "\" (the game asks the pool for it)");
        mc.Fail(where, "no pool template named \"" + std::string(type) + "\" in " + std::string(kPoolFile));
    };
    for (std::size_t m = 0; m < d.maps.size(); ++m) {
        const auto& map = d.maps[m];
        const std::string p = "/maps/" + std::to_string(m);
        // A map's own name is looked up too, not just the names in its lists, and here "None" gets
        // no exception.
        need(PoolTypeName(map.mapName), p + "/mapName");
        // A "None" entry stands for nothing to spawn and needs no template. The index is kept in
        // the path, so a bad first trap of the second map is reported at /maps/1/trapList/0.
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
    SkillsCatalog::ReadSkills(assetDir, d.templatesToCreate, d.skillTrees);
    const std::filesystem::path skillsPath = std::filesystem::path(assetDir) / SkillsCatalog::kSkillsFile;
    std::error_code ec;
    // The skills file may be absent, and the sprite check then gets a null document. The
    // error_code form of exists does not throw; a folder that cannot be looked at counts as having
    // no such file.
    const json skills = std::filesystem::exists(skillsPath, ec)
                            ? DataChecker::ReadJson(assetDir, SkillsCatalog::kSkillsFile)
                            : json();
    d.sprites =
        SpriteCheck::Read(assetDir, {{mainPath, &main}, {poolPath, &pool}, {skillsPath.string(), &skills}});
    // Comes last because it walks the finished lists, the quest templates among them.
    CheckSingleInstances(d);
    return d;
}

// Parses only when nothing is kept or another folder is named. Folders are compared as written, so
// "assets" and "./assets" count as two and the second is parsed again. The reference holds until
// the next replacement or ForgetData.
const MainSceneData& MainSceneBuilder::LoadData(const std::string& assetDir) {
    auto& kept = Kept();
    // With no folder given, whatever was loaded last is used, even if it came from a folder other
    // than the one AssetDir would name now.
    if (kept && assetDir.empty()) return *kept;
    const std::string dir = assetDir.empty() ? AssetDir() : assetDir;
    if (!kept || kept->dir != dir) {
        // ParseData finishes before the old data is let go, so if it throws, the old data and its
        // sprites both stay current.
        kept = std::make_unique<MainSceneData>(ParseData(dir));
        SpriteBook::SetCurrent(kept->sprites);
    }
    return *kept;
}

// The next LoadData without a folder asks AssetDir again and reads the files from disk. References
// taken earlier must not be used after this.
void MainSceneBuilder::ForgetData() {
    Kept().reset();
}

// [SECTION] objects

void MainSceneBuilder::BuildObject(GameObject& root, const MainSceneData::ObjectDescription& def) {
    ObjectBuilder::Build(root, def);
}

// Returns the object still inactive; the caller either puts it in the wake list or destroys it
// after a trial.
GameObject* MainSceneBuilder::CreateObject(Scene& scene, const MainSceneData::ObjectDescription& def,
                                           GameObject* parent) {
    GameObject* o = scene.CreateObject(def.name, parent);
    // Must come before the components are added, or they could wake with fields that are not
    // filled in yet.
    o->SetActive(false);
    BuildObject(*o, def);
    return o;
}

// [SECTION] the scene

void MainSceneBuilder::Build(Scene& scene) {
    // The files are read on the first run only; later runs build from the kept data.
    const MainSceneData& d = LoadData();
    // Called before the options, the ad settings and the objects below are set, so the record
    // begins from the state this build began with.
    DeathReplay::Instance().BeginRun();
    // A run keeps the assist options it starts with.
    AssistOptions::Current() = AssistOptions::Load();
    ScoreManager::Ensure(scene);
    CoinManager::Ensure(scene);
    // Written on every build, so a setting changed during the last run goes back to the data's
    // value.
    SimulatedAdService::Default().autoDelay = d.adAutoDelay;
    SimulatedAdService::Default().autoWatch = d.adAutoWatch;
    SimulatedAdService::Default().promotionOn = d.adPromotion;

    // Everything is built inactive and woken at the end, in an order where each manager finds
    // what it looks for when it wakes: the pool and the maps, the player, the scene's objects,
    // the game manager, the ad bridge, then the screens.
    std::vector<GameObject*> wake;
    // The order of these calls is the order of waking. Objects from CreateObject are not listed by
    // themselves and have to be pushed by hand.
    auto inactive = [&](const std::string& name) {
        GameObject* o = scene.CreateObject(name);
        o->SetActive(false);
        wake.push_back(o);
        return o;
    };

    ObjectPool* pool = inactive("ObjectPoolManager")->AddComponent<ObjectPool>();
    pool->defaultBufferAmount = d.defaultBufferAmount;
    // Read once and copied into each prefab, so every pooled copy of this run is built with the
    // same choice, even if the option changes during play.
    const bool marks = AssistOptions::Current().shapeMarks;
    for (const MainSceneData::Template& t : d.templates) {
        // A copy for the lambda to own: the pool may call it long after this method has returned,
        // when `d` may have been replaced or forgotten.
        MainSceneData::ObjectDescription def = t.def;
        pool->templatesToLoad.push_back({Prefab{def.name,
                                                [def, marks](GameObject& root) {
                                                    MainSceneBuilder::BuildObject(root, def);
                                                    // Attached after the description is built, so the
                                                    // mark finds the root with its components and
                                                    // children in place.
                                                    if (marks) ShapeMark::Attach(root);
                                                }},
                                         t.amountToBuffer});
    }
    // Prefabs for copies made on demand: they carry no buffer amount and get no shape mark.
    for (const MainSceneData::ObjectDescription& def : d.templatesToCreate)
        pool->templatesToCreate.push_back(
            Prefab{def.name, [def](GameObject& root) { MainSceneBuilder::BuildObject(root, def); }});

    // Keeps the maps in the data's order for the game manager's MapList, set further down once the
    // manager exists.
    std::vector<Ref<GameObject>> maps;
    for (const MainSceneData::Map& m : d.maps) {
        GameObject* o = inactive("Map " + std::string(PoolTypeName(m.mapName)));
        // The map is still inactive, so its controller wakes with the name, length and lists
        // already set.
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
    // Is given the list as it stands here, with the pool, the maps, the player and the scene
    // objects. It has to follow the pushes above and come before anything wakes.
    QuestsCatalog::SetUpQuestManagers(wake, d.quests);
    // The quest manager copies its templates at its first frame; one trial build now makes a
    // template value that its behaviour refuses stop start-up here.
    for (const auto& def : d.quests.templates) scene.DestroyImmediate(CreateObject(scene, def));

    // Created after the player and the scene objects so that it wakes after them. Its tuning,
    // materials and maps are filled in below while it is still asleep; a new tuning field needs a
    // line here as well as in the reader, or the data's value never reaches the game.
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
    // Same order as the maps in the data, so an index into the list means the same map in both.
    gm->MapList = maps;

    // Each tree is a playable character of the carousel, in the data's order.
    DefaultCharacterSelection::Shared().UseRoster(d.skillTrees);
    // The character models' skill trees take their designs from here.
    inactive("SkillTrees")->AddComponent<SkillTreeBook>()->trees = d.skillTrees;
    inactive(AndroidAdBridge::kObjectName)->AddComponent<AndroidAdBridge>();
    for (const auto& def : d.screens) wake.push_back(CreateObject(scene, def));

    // Activates in list order. With three maps and two scene objects that is the pool at 0, the
    // maps at 1 to 3, the player at 4, the scene objects at 5 and 6, the game manager at 7, the
    // skill trees at 8, the ad bridge at 9, and then the data's screens. The trial copies of the
    // quest templates were never listed, so nothing here points to a destroyed object.
    for (GameObject* o : wake) o->SetActive(true);
    // The screens wake last, once every manager they talk to is awake.
    gm->fuhuo = GameScreens::Build(scene).reviveOffer;
    // The buffered copies are made now, before the first frame, so a template value that its
    // behaviour refuses stops start-up here.
    pool->Fill();
    // The copies made on demand (the skills) are tried once now, for the same reason.
    for (const MainSceneData::ObjectDescription& def : d.templatesToCreate)
        scene.DestroyImmediate(CreateObject(scene, def));
}

// [SECTION] registration

void MainSceneBuilder::Register() {
    // Only stores the function under the name; nothing is read or built until the scene "Main" is
    // asked for, so this has to run before that.
    Scene::RegisterBuilder("Main", &MainSceneBuilder::Build);
}

}  // namespace vorna
