/*
 * Sets up the scene the world tests share and gives them builders and placement helpers. SetUp
 * creates the player, an empty pool and a manager wired to both material sets. A test class then
 * adds the templates it needs, calls FillPool, and takes objects out with Lay or LayEnemy. Time
 * passes only when a test steps frames or seconds, so positions and flags can be arranged between
 * steps.
 */
#pragma once
// A small board for the world's behaviours: a player, a game manager with two tile material
// sets and no maps, and an object pool whose templates the tests pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/world/CoinController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/GroundController.h"
#include "game/world/MoveVerGroundController.h"
#include "game/world/SandyPitController.h"
#include "game/world/SquareGroundController.h"
#include "support/SceneFixture.h"

namespace vorna {

// Derived classes must call this SetUp before adding templates, because AddTemplate and FillPool
// use the pool created here.
class WorldFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Two shades per set, picked by a tile's Index of 0 or 1. Tile tests compare against these
        // same pointers, so the manager must be given these arrays and not equal-looking copies.
        for (int i = 0; i < 2; ++i) {
            mainSet[i] = Material::Shared("world-test.main" + std::to_string(i));
            subSet[i] = Material::Shared("world-test.sub" + std::to_string(i));
        }

        GameObject* p = scene->CreateObject("Player");
        p->tag = "Player";
        Collider::MakeSphere(p->AddComponent<Collider>(), 0.4f);
        player = p->AddComponent<PlayerController>();

        poolObject = scene->CreateObject("Pool");
        pool = poolObject->AddComponent<ObjectPool>();
        pool->defaultBufferAmount = 1;

        GameObject* m = scene->CreateObject("GameManager");
        manager = m->AddComponent<GameManager>();
        manager->squareGroundMaterial = mainSet;
        manager->squareGroundMaterialSub = subSet;
        manager->bleedSpeed = 0;  // keep the player alive however long a test runs
        manager->maxBleedSpeed = 0;
        manager->playerController = player;
    }

    /// Adds a template; call FillPool() once all are added.
    void AddTemplate(std::string name, std::function<void(GameObject&)> build, int amount = 1) {
        // Only queues the template, so nothing is built until Fill. With an amount of 1, a pooled
        // object is the one the next request gets, and the reuse tests depend on that.
        pool->templatesToLoad.push_back({Prefab{std::move(name), std::move(build)}, amount});
    }
    void FillPool() { pool->Fill(); }

    static void Tile(GameObject& o) {
        o.AddComponent<MeshRenderer>()->model = "tile";
        o.AddComponent<SquareGroundController>();
    }
    static void Coin(GameObject& o) {
        o.tag = "Gold";
        Collider::MakeBox(o.AddComponent<Collider>(), {1, 1, 0.2f});
        o.AddComponent<CoinController>();
    }
    // The extra parameter keeps this from being passed directly as a template builder, so callers
    // wrap it in a lambda that fixes the health points.
    static void Enemy(GameObject& o, int healthPoint) {
        o.tag = "Enemy";
        Collider::MakeBox(o.AddComponent<Collider>(), {1, 2, 1});
        o.AddComponent<EnemyController>()->HealthPoint = healthPoint;
    }
    // The hazard sits two levels down, at Body/Lance, while the root carries its own flat,
    // untagged collider. The two stay separate so that tests can hide the body and disable the
    // root collider independently.
    static void Lance(GameObject& o) {
        GameObject* body = o.scene().CreateObject("Body", &o);
        GameObject* lance = o.scene().CreateObject("Lance", body);
        lance->tag = "Hazard";
        Collider::MakeBox(lance->AddComponent<Collider>(), {1, 1, 1});
        Collider::MakeBox(o.AddComponent<Collider>(), {3, 0.2f, 3});
        o.AddComponent<GroundController>()->bodyPath = "Body";
    }
    // The tag, not the child's name, marks the part to be moved: the trap test expects
    // HazardObject to be this "Spikes" child.
    static void MovingGround(GameObject& o) {
        GameObject* spikes = o.scene().CreateObject("Spikes", &o);
        spikes->tag = "Hazard";
        Collider::MakeBox(spikes->AddComponent<Collider>(), {1, 1, 1});
        o.AddComponent<MoveVerGroundController>();
    }
    static void SandyPit(GameObject& o) {
        Collider::MakeBox(o.AddComponent<Collider>(), {3, 0.4f, 3});
        o.AddComponent<SandyPitController>();
    }
    // bodyPath names the "Body" child created just above it, so the two strings must stay equal.
    static void PowerUpObject(GameObject& o) {
        o.tag = "PowerUp";
        Collider::MakeBox(o.AddComponent<Collider>(), {1, 1, 1});
        o.scene().CreateObject("Body", &o);
        auto* c = o.AddComponent<CollectObjectController>();
        c->typePower = PowerUp::ManaPower;
        c->bodyPath = "Body";
    }
    static void Chaser(GameObject& o) {
        o.tag = "Enemy";
        Collider::MakeBox(o.AddComponent<Collider>(), {1, 2, 1});
        o.AddComponent<ChaseEnemyController>();
    }
    static void Empty(GameObject&) {}

    /// Takes an object and stands it on (lane, row) at `height`, as the row generator does.
    GameObject* Lay(std::string_view type, int lane, int row, float height = 0) {
        GameObject* o = pool->GetObjectForType(type);
        // EXPECT records the failure but does not stop the test, so a null pointer still reaches
        // the caller.
        EXPECT_NE(o, nullptr) << type;
        // Lanes 0, 1 and 2 map to x -3, 0 and 3, and rows are 3 units apart: lane 1, row 10 is (0,
        // 30). The position is set after the pool has handed the object out.
        if (o) o->transform.SetPosition({3.0f * lane - 3.0f, height, 3.0f * row});
        return o;
    }
    /// An enemy placed and counted the way the row generator does it.
    GameObject* LayEnemy(std::string_view type, int lane, int row) {
        GameObject* o = Lay(type, lane, row, -0.1f);
        if (!o) return nullptr;
        // Half a turn about the vertical axis, so the enemy faces down the board toward lower z,
        // where the player comes from.
        o->transform.SetRotation(Quat::Euler(0, 180, 0));
        // Count and list are raised together because leaving play is expected to undo both. With
        // one missing, a test that checks for a drop back to zero or an empty list would start
        // from the wrong state.
        manager->CountEnemy += 1;
        manager->EnemyList.push_back(o);
        return o;
    }
    /// Lets the manager start (it enters Prepare), then enters Playing as the play control does.
    void StartPlaying() {
        StepFrames(1);
        manager->StartGame();
    }
    void PlayerAt(Vec3 p) { player->transform().SetPosition(p); }
    void PlayerAtZ(float z) { PlayerAt({0, 0, z}); }

    std::array<Material*, 2> mainSet{}, subSet{};
    PlayerController* player = nullptr;
    GameObject* poolObject = nullptr;
    ObjectPool* pool = nullptr;
    GameManager* manager = nullptr;
};

/// Angle in degrees between two rotations.
inline float AngleBetween(Quat a, Quat b) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. Otherwise two equal rotations could measure as 360 degrees apart.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // The dot product is the cosine of half the angle, hence the factor 2: about 0.855 gives 62.5
    // degrees. Rounding can push it slightly above 1, where acos yields NaN, so it is capped.
    return 2.0f * std::acos(std::min(1.0f, d)) * 180.0f / 3.14159265f;
}

}  // namespace vorna
