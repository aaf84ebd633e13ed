/*
 * Sets up a scene by hand and offers builders and small moves for tests of board objects. SetUp
 * creates the player, panel, pool and manager and queues the common effect templates. A test then
 * queues its own templates with AddTemplate, calls FillPool, and takes objects out with Lay. The
 * builders are static functions that dress a bare object with tag, collider and behaviour, so they
 * can serve as template build functions. StartPlaying, PlayerAt and Touch then drive the game
 * frame by frame.
 */
#pragma once
// A small board for power-ups, thrown objects, graves and poison: a player, a game manager with
// no maps and no drain, a buff panel, and an object pool whose templates the tests pick.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Quat.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/enemies/GraveObjectController.h"
#include "game/enemies/PoisionController.h"
#include "game/enemies/RangeEnemyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/world/BuffPackController.h"
#include "game/world/CoinPowerController.h"
#include "game/world/HealthPowerController.h"
#include "game/world/ManaPowerController.h"
#include "game/world/SelfDestroy.h"
#include "game/world/ShieldPowerController.h"
#include "game/world/SlowBleedPower.h"
#include "support/SceneFixture.h"

namespace vorna {

// Derived tests that override SetUp must call this one first, since the helpers use the four
// pointers below without checking them.
class World2Fixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* p = scene->CreateObject("Player");
        p->tag = "Player";
        Collider::MakeSphere(p->AddComponent<Collider>(), 0.5f);
        player = p->AddComponent<PlayerController>();

        buffPanel = scene->CreateObject("BuffPanel");
        buffPanel->tag = "BuffPanel";
        buffPanel->AddComponent<RectTransform>();

        pool = scene->CreateObject("Pool")->AddComponent<ObjectPool>();
        pool->defaultBufferAmount = 1;

        manager = scene->CreateObject("GameManager")->AddComponent<GameManager>();
        manager->bleedSpeed = 0;  // the player lives however long a test runs
        manager->maxBleedSpeed = 0;
        // The manager is given the player directly, so this line has to come after the player is
        // created above.
        manager->playerController = player;

        // The effects every behaviour here may ask for.
        for (const char* fx : {"HealthEffect", "ManaEffect", "CoinEffect", "ShieldEffect", "SlowBleedEffect",
                               "BloodEffect", "ShieldActiveEfx", "DeadEffect", "Collapse1Effect",
                               "Collapse2Effect", "SkullBreak", "HellEffect", "FireEffect"})
            AddTemplate(fx, [](GameObject& o) { o.AddComponent<SelfDestroy>()->timeDestroy = 0.5f; });
        // Two copies are asked for here, against the default of 1 in AddTemplate, so two packs can
        // be out at the same time.
        AddTemplate(
            "BuffPack", [](GameObject& o) { o.AddComponent<BuffPackController>(); }, 2);
        AddTemplate(
            "AimEffect", [](GameObject& o) { o.AddComponent<SelfDestroy>()->timeDestroy = 3.6f; }, 2);
    }

    // Appends to the pool's list and builds nothing yet. Templates for a test therefore go in
    // before FillPool. The name is the one later given to Lay, and build receives the object to
    // dress.
    void AddTemplate(std::string name, std::function<void(GameObject&)> build, int amount = 1) {
        pool->templatesToLoad.push_back({Prefab{std::move(name), std::move(build)}, amount});
    }
    void FillPool() { pool->Fill(); }

    // T must have bodyPath and powerIcon, or the template doesn't compile. The "Body" child is
    // what bodyPath names, so the two strings have to stay the same.
    template <class T>
    static void PowerUpObject(GameObject& o) {
        o.tag = "PowerUp";
        Collider::MakeSphere(o.AddComponent<Collider>(), 0.7f);
        o.scene().CreateObject("Body", &o);
        auto* c = o.AddComponent<T>();
        c->bodyPath = "Body";
        c->powerIcon = "icon";
    }
    // Takes a second argument, unlike a template's build function, so a test wraps it in a lambda
    // that picks the effect. Grave needs the same for its monster.
    static void Projectile(GameObject& o, BreakEffect effect) {
        o.tag = "Throwed";
        Collider::MakeSphere(o.AddComponent<Collider>(), 0.4f);
        o.AddComponent<FiredObjectController>()->breakEffect = effect;
    }
    static void Enemy(GameObject& o) {
        o.tag = "Enemy";
        // The box is raised by half its height, 0.8 for 1.6, so its bottom lies at the object's
        // origin and the enemy stands on the ground. The other boxes here follow the same rule.
        Collider::MakeBox(o.AddComponent<Collider>(), {1.4f, 1.6f, 1.4f}, {0, 0.8f, 0});
        o.AddComponent<EnemyController>();
    }
    static void Ranger(GameObject& o) {
        o.tag = "Enemy";
        Collider::MakeBox(o.AddComponent<Collider>(), {1.4f, 1.6f, 1.4f}, {0, 0.8f, 0});
        o.AddComponent<Animator>();
        o.AddComponent<RangeEnemyController>()->LocalPosHazard = {0, 1, 0};
    }
    static void Grave(GameObject& o, Monster monster) {
        o.tag = "Summon";
        Collider::MakeBox(o.AddComponent<Collider>(), {2, 1, 2}, {0, 0.5f, 0});
        o.scene().CreateObject("Body", &o);
        o.AddComponent<GraveObjectController>()->monsterName = monster;
    }
    // Same tag and box as Enemy; the behaviour is what differs, a ChaseEnemyController.
    static void SummonedMonster(GameObject& o) {
        o.tag = "Enemy";
        Collider::MakeBox(o.AddComponent<Collider>(), {1.4f, 1.6f, 1.4f}, {0, 0.8f, 0});
        o.AddComponent<ChaseEnemyController>();
    }
    static void Poison(GameObject& o) {
        o.tag = "Poision";
        Collider::MakeSphere(o.AddComponent<Collider>(), 0.8f);
        o.scene().CreateObject("Body", &o);
        o.AddComponent<PoisionController>()->bodyPath = "Body";
    }

    /// Takes an object and stands it on (lane, row) at `height`, as the row generator does.
    GameObject* Lay(std::string_view type, int lane, int row, float height = 0) {
        GameObject* o = pool->GetObjectForType(type);
        EXPECT_NE(o, nullptr) << type;
        // Tiles are 3 units apart with lane 1 in the middle: lanes 0, 1 and 2 give x = -3, 0 and
        // 3, and row 2 gives z = 6. If the pool hands out nothing, the failure is recorded above
        // and the caller gets null.
        if (o) o->transform.SetPosition({3.0f * lane - 3.0f, height, 3.0f * row});
        return o;
    }
    /// Lets the manager start (it enters Prepare), then enters Playing as the play control does.
    void StartPlaying() {
        StepFrames(1);
        manager->StartGame();
        StepFrames(1);
    }
    void PlayerAt(Vec3 p) { player->transform().SetPosition(p); }
    // Must use the same formula as Lay, or the player and an object on the same lane and row
    // wouldn't meet.
    void PlayerOnTile(int lane, int row) { PlayerAt({3.0f * lane - 3.0f, 0, 3.0f * row}); }
    /// Moves the player onto the object for a few frames (the contact), then away behind it.
    void Touch(GameObject* o) {
        // A copy taken before the move, so the player ends exactly where it began. The object's
        // place is read once, so a moving object isn't followed.
        const Vec3 back = player->transform().position();
        PlayerAt(o->transform.position());
        StepFrames(2);
        PlayerAt(back);
        StepFrames(1);
    }
    /// The packs shown in the buff panel.
    std::vector<BuffPackController*> Packs() const {
        std::vector<BuffPackController*> out;
        // Looks at direct children and skips inactive ones, so a hidden pack still under the panel
        // doesn't count as shown.
        for (GameObject* c : buffPanel->children())
            if (auto* p = c->GetComponent<BuffPackController>(); p && c->activeSelf()) out.push_back(p);
        return out;
    }

    // Set in SetUp and null before it. These are plain pointers to things made in the scene, and
    // nothing here deletes them.
    PlayerController* player = nullptr;
    GameObject* buffPanel = nullptr;
    ObjectPool* pool = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace vorna
