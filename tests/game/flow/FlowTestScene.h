/*
 * Assembles a pool, maps and a game manager in code, without reading the shipped data. BuildBoard
 * creates the objects inactive, fills in their fields and then activates them in order: pool,
 * maps, manager. After Build, a test calls StepAtRow to set the manager's fallbackPlayerRow and
 * run one frame at a time. The pool's templates are bare objects carrying a PoolReturner, with a
 * FlowTestTile added for the ground tiles.
 */
#pragma once
// A small board for the flow tests: a pool whose templates return themselves once passed (so the
// live-object counters fall as in play), one or more maps, and a game manager without a player
// whose row the test moves directly.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/flow/PoolReturner.h"
#include "game/world/SquareGroundController.h"
#include "support/SceneFixture.h"

namespace vorna {

// A tile that keeps its shade index but leaves the returning to a PoolReturner, so the flow
// tests run without a player.
class FlowTestTile : public SquareGroundController {
public:
    // The empty bodies keep the base class's versions of these three hooks from running. A further
    // hook given to the base class would run here unless it is emptied too.
    void Awake() override {}
    void Start() override {}
    void OnEnable() override {}
};

// The defaults alone make a usable map with no empty list, so a test sets only the fields it is
// about.
struct FlowMapSpec {
    MapName name = MapName::Forest;
    int length = 3;
    Color color = Color(0.5f, 0.8f, 0.4f, 1);
    std::vector<NormalEnemyName> normal{NormalEnemyName::Rof1_Enemy, NormalEnemyName::Zombie1};
    std::vector<DangerEnemyName> danger{DangerEnemyName::RangeEnemy};
    std::vector<GroundName> traps{GroundName::Pit, GroundName::LanceGround};
    std::vector<summonName> summons{summonName::HeadStone};
    std::vector<PowerUp> powers{PowerUp::None, PowerUp::HealthPower, PowerUp::ShieldPower};
};

class FlowFixture : public SceneFixture {
protected:
    void TearDown() override {
        // Capture ends before the base teardown: the target string is usually a local of the test
        // body, already destroyed by now, and a line traced while the scene goes down would be
        // written into it.
        TraceLog::CaptureInto(nullptr);
        SceneFixture::TearDown();
    }

    // Makes a template whose builder runs later, on the pool's objects, which is why kind and tile
    // are captured by value and not by reference.
    static Prefab Returning(std::string name, PoolReturner::Kind kind, bool tile = false) {
        return Prefab{std::move(name), [kind, tile](GameObject& root) {
                          if (tile) root.AddComponent<FlowTestTile>();
                          root.AddComponent<PoolReturner>()->kind = kind;
                      }};
    }

    /// Builds the pool, the maps and the manager into `into`, all woken in that order.
    static GameManager* BuildBoard(Scene& into, const std::vector<FlowMapSpec>& maps) {
        // Collects the objects in the order they are to wake. They stay inactive until their
        // fields are set, so no component wakes with half its settings.
        std::vector<GameObject*> wake;
        GameObject* poolObj = into.CreateObject("Pool");
        poolObj->SetActive(false);
        wake.push_back(poolObj);
        auto* pool = poolObj->AddComponent<ObjectPool>();
        using K = PoolReturner::Kind;
        pool->templatesToLoad.push_back({Returning("SquareGround", K::None, true), 40});
        pool->templatesToLoad.push_back({Returning("Coin", K::None), 3});
        // Loading every name in the type tables, not just those the maps list, lets a spec use any
        // trap, summon or enemy without a change here.
        for (auto t : PoolTypeTexts<GroundName>::texts)
            pool->templatesToLoad.push_back({Returning(std::string(t), K::Ground), 3});
        // Summoned objects use the same Ground kind as the traps.
        for (auto t : PoolTypeTexts<summonName>::texts)
            pool->templatesToLoad.push_back({Returning(std::string(t), K::Ground), 3});
        for (auto t : PoolTypeTexts<NormalEnemyName>::texts)
            pool->templatesToLoad.push_back({Returning(std::string(t), K::Enemy), 3});
        for (auto t : PoolTypeTexts<DangerEnemyName>::texts)
            pool->templatesToLoad.push_back({Returning(std::string(t), K::Enemy), 3});
        // Starts at 1, so the first power-up name gets no template.
        for (std::size_t i = 1; i < PoolTypeTexts<PowerUp>::texts.size(); ++i)
            pool->templatesToLoad.push_back(
                {Returning(std::string(PoolTypeTexts<PowerUp>::texts[i]), K::Power), 3});

        std::vector<Ref<GameObject>> mapObjects;
        for (const FlowMapSpec& m : maps) {
            GameObject* o = into.CreateObject("Map " + std::string(PoolTypeName(m.name)));
            o->SetActive(false);
            wake.push_back(o);
            auto* mc = o->AddComponent<MapController>();
            mc->mapName = m.name;
            mc->mapLength = m.length;
            mc->ColorGround = m.color;
            mc->normalEnemyList = m.normal;
            mc->dangerEnemyList = m.danger;
            mc->trapList = m.traps;
            mc->summonList = m.summons;
            mc->powerUpList = m.powers;
            mapObjects.emplace_back(o);
        }
        // The manager is created last and so wakes last, when the pool and the maps it refers to
        // are already awake.
        GameObject* gmObj = into.CreateObject("GameManager");
        gmObj->SetActive(false);
        wake.push_back(gmObj);
        auto* gm = gmObj->AddComponent<GameManager>();
        gm->MapList = mapObjects;
        gm->squareGroundMaterial = {Material::Shared("FlowTestLight"), Material::Shared("FlowTestDark")};
        gm->squareGroundMaterialSub = {Material::Shared("FlowTestSubLight"),
                                       Material::Shared("FlowTestSubDark")};
        gm->groundHorMaterial = Material::Shared("FlowTestHor");
        gm->groundHorMaterialSub = Material::Shared("FlowTestHorSub");
        gm->groundVerMaterial = Material::Shared("FlowTestVer");
        gm->groundVerMaterialSub = Material::Shared("FlowTestVerSub");
        for (GameObject* o : wake) o->SetActive(true);
        return gm;
    }

    GameManager* Build(const std::vector<FlowMapSpec>& maps = {FlowMapSpec{}}) {
        gm = BuildBoard(*scene, maps);
        return gm;
    }

    /// Moves the row the board follows and runs one frame.
    void StepAtRow(int row) {
        // Set before the step so that this same frame sees the new row. However far the row jumps,
        // the board gets one frame to follow. Build must have run, as gm is null until then.
        gm->fallbackPlayerRow = row;
        Step();
    }

    GameManager* gm = nullptr;
};

}  // namespace vorna
