/*
 * Drives a scene with Step and compares the hook calls that Recorders append to one shared log.
 * Adding a behaviour to an active object runs Awake and OnEnable at once, while Start waits for
 * the next Step and comes before the first Update. Destroy takes effect at the end of the frame,
 * so tests look at the log or at a Ref both before and after a Step. Where only later calls
 * matter, a test clears the log after its setup.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/Prefab.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

using Log_ = std::vector<std::string>;

class Lifecycle : public SceneFixture {
protected:
    Log_ log;
};

TEST_F(Lifecycle, CreateActivateDeactivateReactivateDestroy) {
    GameObject* o = scene->CreateObject("a");
    // Awake and OnEnable have run by the time AddComponent returns. The flag is set before the
    // first Step, so no Update entries follow and Start stays the last one.
    o->AddComponent<Recorder>(&log)->logUpdates = false;
    EXPECT_EQ(log, (Log_{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(log.back(), "a.Start");
    log.clear();
    o->SetActive(false);
    o->SetActive(true);
    Step();
    EXPECT_EQ(log, (Log_{"a.OnDisable", "a.OnEnable"})) << "Awake and Start run once only";
    log.clear();
    scene->Destroy(o);
    EXPECT_TRUE(log.empty()) << "Destroy waits for the end of the frame";
    Step();
    EXPECT_EQ(log, (Log_{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, StartRunsInTheNextFrameJustBeforeTheFirstUpdate) {
    GameObject* o = scene->CreateObject("a");
    o->AddComponent<Recorder>(&log);
    log.clear();
    Step();
    EXPECT_EQ(log, (Log_{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        Log_* log;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            scene().CreateObject("child")->AddComponent<Recorder>(log);
        }
    };
    auto* s = scene->CreateObject("spawner")->AddComponent<Spawner>();
    // Set before Step, because the child's Recorder writes through this pointer as soon as it is
    // added.
    s->log = &log;
    Step();
    EXPECT_EQ(log, (Log_{"child.Awake", "child.OnEnable"})) << "no Update in the frame it was made";
    Step();
    EXPECT_EQ(log[2], "child.Start");
    EXPECT_EQ(log[3], "child.Update");
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = scene->CreateObject("p");
    // The child stays active itself, but under an inactive parent it is not active in the
    // hierarchy, and that holds back its Awake.
    parent->SetActive(false);
    GameObject* child = scene->CreateObject("c", parent);
    child->AddComponent<Recorder>(&log);
    Step();
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (Log_{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(Lifecycle, BehavioursOfOnePhaseRunInCreationOrder) {
    for (const char* name : {"x", "y", "z"}) scene->CreateObject(name)->AddComponent<Recorder>(&log);
    log.clear();
    Step();
    EXPECT_EQ(log, (Log_{"x.Start", "y.Start", "z.Start", "x.Update", "y.Update", "z.Update", "x.LateUpdate",
                         "y.LateUpdate", "z.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotEnabled) {
    GameObject* o = scene->CreateObject("a");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&log);
    // Awake needs only an active object, OnEnable an enabled behaviour as well, so the activation
    // below logs Awake alone.
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(log, (Log_{"a.Awake"}));
    r->SetEnabled(true);
    EXPECT_EQ(log.back(), "a.OnEnable");
}

TEST_F(Lifecycle, DeactivatingItselfInOnEnableStopsTheWalk) {
    struct Quitter : Behaviour {
        void OnEnable() override { gameObject()->SetActive(false); }
    };
    GameObject* o = scene->CreateObject("a");
    o->SetActive(false);
    o->AddComponent<Quitter>();
    o->AddComponent<Recorder>(&log);
    o->SetActive(true);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(log.empty()) << "the second behaviour never saw its object active";
}

TEST_F(Lifecycle, PrefabCopiesAreNamedLikeThePrefabAndBuiltBeforeAwake) {
    Prefab prefab{"Zombie1", [this](GameObject& root) {
                      // Compared with the size on entry, not with zero, because a copy built later
                      // finds the entries of the earlier one.
                      std::size_t before = log.size();
                      root.tag = "Enemy";
                      scene->CreateObject("Hazard", &root)->AddComponent<Recorder>(&log);
                      root.AddComponent<Recorder>(&log);
                      EXPECT_EQ(log.size(), before) << "nothing wakes while the prefab is built";
                  }};
    GameObject* a = scene->Instantiate(prefab);
    GameObject* b = scene->Instantiate(prefab, Vec3{3, 0, 6}, Quat::Identity());
    EXPECT_EQ(a->name, "Zombie1");
    EXPECT_EQ(b->name, "Zombie1");
    EXPECT_EQ(b->tag, "Enemy");
    EXPECT_EQ(b->transform.position(), (Vec3{3, 0, 6}));
    ASSERT_EQ(b->children().size(), 1u);
    EXPECT_EQ(b->children()[0]->name, "Hazard");
    EXPECT_EQ(log.size(), 8u);  // Awake and OnEnable of two behaviours in each copy
}

TEST_F(Lifecycle, RefReadsEmptyOnceItsTargetIsDestroyed) {
    GameObject* o = scene->CreateObject("a");
    auto* r = o->AddComponent<Recorder>(&log);
    Ref<GameObject> ro = o;
    Ref<Recorder> rr = r;
    scene->Destroy(o);
    EXPECT_TRUE(ro) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    // A new object in the same slot does not revive the old handle.
    scene->CreateObject("b");
    EXPECT_EQ(ro.Get(), nullptr);
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildren) {
    GameObject* p = scene->CreateObject("p");
    GameObject* c = scene->CreateObject("c", p);
    c->AddComponent<Recorder>(&log)->logUpdates = false;
    Ref<GameObject> rc = c;
    // Gets Start out of the way, so that after the clear only the calls of the destruction are
    // logged.
    Step();
    log.clear();
    scene->Destroy(p);
    Step();
    EXPECT_FALSE(rc);
    EXPECT_EQ(log, (Log_{"c.OnDisable", "c.OnDestroy"}));
}

// A manager that, like the game's single instances, destroys the object of an older copy at
// once when it wakes; here the older copy sits on the same object, or on its parent.
class Replacer : public Behaviour {
public:
    // A null victim stands for the replacer's own object, looked up only in Awake.
    explicit Replacer(GameObject* victim) : victim_(victim) {}
    void Awake() override { scene().DestroyImmediate(victim_ ? victim_ : gameObject()); }

private:
    GameObject* victim_;
};

// Even DestroyImmediate has to wait while its target, or a child of it, is running hooks: freeing
// it there would leave the walk on a dead object. The live cases reach Replacer's Awake inside
// AddComponent, the built ones inside the later SetActive(true).
TEST_F(Lifecycle, DestroyingTheObjectWhoseHooksRunWaitsForTheEndOfTheFrame) {
    struct Case {
        const char* what;
        bool onParent;  // the victim is the parent of the waking object
        bool built;     // woken by SetActive after being built inactive, as the scene builder does
    };
    for (const Case c :
         {Case{"its own object, added live", false, false}, Case{"its own object, woken", false, true},
          Case{"its parent, added live", true, false}, Case{"its parent, woken", true, true}}) {
        SCOPED_TRACE(c.what);
        log.clear();
        GameObject* parent = scene->CreateObject("p");
        GameObject* o = scene->CreateObject("o", parent);
        // Done before the components are added, so nothing wakes until the parent is switched on
        // again.
        if (c.built) parent->SetActive(false);
        // Both Recorders sit on the same object, so labels tell them apart in the counts.
        o->AddComponent<Recorder>(&log, "first")->logUpdates = false;
        o->AddComponent<Replacer>(c.onParent ? parent : nullptr);
        if (c.built)
            o->AddComponent<Recorder>(&log, "after")->logUpdates = false;  // woken after the replacer
        Ref<GameObject> ro = o, rp = parent;
        if (c.built) parent->SetActive(true);
        EXPECT_TRUE(ro) << "the object is still walked, so it stays until the end of the frame";
        EXPECT_TRUE(rp);
        Step();
        EXPECT_FALSE(ro);
        EXPECT_EQ(bool(rp), !c.onParent) << "the object asked for goes, with its children";
        // Exactly one: the request made in Awake and the clean-up at the end of the frame must not
        // both run OnDestroy.
        EXPECT_EQ(std::count(log.begin(), log.end(), "first.OnDestroy"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "after.OnDestroy"), c.built ? 1 : 0);
    }
}

TEST_F(Lifecycle, TransformsComposeThroughParents) {
    GameObject* p = scene->CreateObject("p");
    p->transform.localPosition = {1, 0, 0};
    p->transform.localRotation = Quat::Euler(0, 90, 0);
    GameObject* c = scene->CreateObject("c", p);
    // The parent's 90 degree turn about y takes this (0, 0, 1) to (1, 0, 0); adding the parent's
    // own (1, 0, 0) gives 2 in x and 0 in z.
    c->transform.localPosition = {0, 0, 1};
    Vec3 w = c->transform.position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform.position().x, 2, 1e-5) << "world position kept on re-parenting";
    EXPECT_EQ(p->transform.Find("c"), nullptr);
}

}  // namespace
}  // namespace vorna
