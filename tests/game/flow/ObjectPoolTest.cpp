/*
 * Checks how ObjectPool lends out named copies of its templates and takes them back. MakePool sets
 * up a pool from name and amount pairs; the tests then take with GetObjectForType, return with
 * PoolObject and watch IdleCount, the parent, the active flag and the position. An idle copy is
 * inactive, sits under the container at its position, and waits in a first-in, first-out line for
 * its name. Objects whose name matches no loaded template are left as they are.
 */
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/flow/ObjectPool.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

class ObjectPoolTest : public SceneFixture {
protected:
    // Lists the templates while the object is still inactive, so the component cannot start with
    // an empty list. With start false no frame is run, and the pool stays unfilled until the first
    // take or the next Step.
    ObjectPool* MakePool(std::vector<std::pair<std::string, int>> types, bool start = true) {
        GameObject* o = scene->CreateObject("PoolManager");
        o->SetActive(false);
        pool = o->AddComponent<ObjectPool>();
        for (auto& [name, amount] : types) pool->templatesToLoad.push_back({Prefab{name, nullptr}, amount});
        o->SetActive(true);
        if (start) Step();
        return pool;
    }
    // Borrowed: the component belongs to its scene object and is gone once that object is
    // destroyed.
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, BuffersAtLeastTheDefaultAmount) {
    MakePool({{"One", 1}, {"Five", 5}, {"Zero", 0}});
    // Amounts below three are raised to three, even zero; larger ones are kept, so Five gets its
    // 5.
    EXPECT_EQ(pool->IdleCount("One"), 3u);
    EXPECT_EQ(pool->IdleCount("Five"), 5u);
    EXPECT_EQ(pool->IdleCount("Zero"), 3u);
    GameObject* container = pool->containerObject.Get();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name, "ObjectPool");
    for (GameObject* c : container->children()) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->transform.position(), container->transform.position());
    }
}

TEST_F(ObjectPoolTest, RunningOutMakesACopyThatJoinsThePoolWhenReturned) {
    MakePool({{"Coin", 1}});
    std::vector<GameObject*> taken;
    // Three copies are buffered for an amount of 1, so the fourth take finds none idle and has to
    // make a new one.
    for (int i = 0; i < 4; ++i) taken.push_back(pool->GetObjectForType("Coin"));
    for (GameObject* o : taken) {
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->name, "Coin");
    }
    EXPECT_EQ(taken[0]->parent(), pool->containerObject.Get()) << "a handed-out copy keeps the container";
    EXPECT_EQ(taken[3]->parent(), nullptr) << "a new copy stands alone";
    EXPECT_EQ(pool->IdleCount("Coin"), 0u);
    for (GameObject* o : taken) pool->PoolObject(o);
    EXPECT_EQ(pool->IdleCount("Coin"), 4u);
    EXPECT_EQ(taken[3]->parent(), pool->containerObject.Get());
    EXPECT_FALSE(taken[3]->activeSelf());
}

TEST_F(ObjectPoolTest, IdleCopiesComeBackInTheOrderTheyWereReturned) {
    MakePool({{"Tile", 3}});
    GameObject* a = pool->GetObjectForType("Tile");
    GameObject* b = pool->GetObjectForType("Tile");
    GameObject* c = pool->GetObjectForType("Tile");
    // Moved away first, so that the position check below shows that the return puts it back at the
    // container.
    a->transform.SetPosition({5, 0, 30});
    // Returned in another order than taken, c, a, b, so that first-in, first-out can be told from
    // last-in, first-out, which would hand out b first.
    pool->PoolObject(c);
    pool->PoolObject(a);
    pool->PoolObject(b);
    EXPECT_EQ(a->transform.position(), pool->containerObject->transform.position());
    // Many rounds through the same lists keep the order and the count.
    for (int round = 0; round < 50; ++round) {
        GameObject* x = pool->GetObjectForType("Tile");
        GameObject* y = pool->GetObjectForType("Tile");
        GameObject* z = pool->GetObjectForType("Tile");
        ASSERT_EQ(x, c);
        ASSERT_EQ(y, a);
        ASSERT_EQ(z, b);
        // Returning them in the order they came out restores the line c, a, b for the next round.
        pool->PoolObject(x);
        pool->PoolObject(y);
        pool->PoolObject(z);
    }
    EXPECT_EQ(pool->IdleCount("Tile"), 3u);
}

// A second return of an object already idle is ignored: filed twice, it would be handed to two
// takers at once.
TEST_F(ObjectPoolTest, ReturningAnIdleObjectAgainFilesItOnce) {
    MakePool({{"Coin", 3}});
    GameObject* a = pool->GetObjectForType("Coin");
    pool->PoolObject(a);
    pool->PoolObject(a);
    // Three idle, one taken leaves two, the first return makes three and the second adds nothing.
    EXPECT_EQ(pool->IdleCount("Coin"), 3u);
    std::vector<GameObject*> taken;
    // One take more than the pool holds: if a had been filed twice, the same pointer would turn up
    // twice among the four.
    for (int i = 0; i < 4; ++i) taken.push_back(pool->GetObjectForType("Coin"));
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t k = i + 1; k < taken.size(); ++k) EXPECT_NE(taken[i], taken[k]) << i << " and " << k;

    // A copy its user switched off before handing it back is still taken back.
    taken[0]->SetActive(false);
    // The inactive flag alone therefore cannot mean "already idle": this copy is inactive but
    // still on loan, and it must be filed.
    pool->PoolObject(taken[0]);
    EXPECT_EQ(pool->IdleCount("Coin"), 1u);
}

TEST_F(ObjectPoolTest, NamesMatchExactly) {
    MakePool({{"Coin", 3}});
    EXPECT_EQ(pool->GetObjectForType("coin"), nullptr);
    EXPECT_EQ(pool->GetObjectForType("Coin "), nullptr);
    GameObject* stranger = scene->CreateObject("coin");
    stranger->transform.SetPosition({1, 2, 3});
    // Matching is case-sensitive on return too: the object named coin is neither switched off, nor
    // moved, nor put under the container.
    pool->PoolObject(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->parent(), nullptr);
    EXPECT_EQ(stranger->transform.position(), Vec3(1, 2, 3));
}

TEST_F(ObjectPoolTest, TemplatesToCreateAreCopiedOnDemandOnly) {
    MakePool({{"Coin", 3}});
    // The function given with the prefab runs on the copy, which is how the tag gets set.
    pool->templatesToCreate.push_back(Prefab{"SkillNode", [](GameObject& o) { o.tag = "Skill"; }});
    GameObject* copy = pool->CreateFromTemplate("SkillNode");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "SkillNode");
    EXPECT_EQ(copy->tag, "Skill");
    EXPECT_EQ(pool->CreateFromTemplate("Missing"), nullptr);
    pool->PoolObject(copy);  // no template of that name to file it under
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(ObjectPoolTest, ASecondPoolReplacesTheFirst) {
    MakePool({{"Coin", 3}});
    // A Ref turns false when its object is destroyed, which a raw pointer could not show. No Step
    // runs before the checks, so the takeover is complete as soon as the second component is
    // added.
    Ref<GameObject> first = pool->gameObject();
    GameObject* o = scene->CreateObject("PoolManager2");
    auto* second = o->AddComponent<ObjectPool>();
    EXPECT_EQ(ObjectPool::Instance, second);
    EXPECT_FALSE(first);
}

TEST_F(ObjectPoolTest, ATakeBeforeStartUpFillsThePoolFirst) {
    MakePool({{"Coin", 3}}, false);
    // The take itself triggers the filling: three copies are made and one is handed out, leaving
    // two. A second filling at start-up would raise that count again.
    GameObject* c = pool->GetObjectForType("Coin");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent(), pool->containerObject.Get());
    EXPECT_EQ(pool->IdleCount("Coin"), 2u);
    Step();  // start-up does not fill twice
    EXPECT_EQ(pool->IdleCount("Coin"), 2u);
}

}  // namespace
}  // namespace vorna
