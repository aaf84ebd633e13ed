/*
 * Colliders are placed at chosen distances, the scene is stepped, and the Enter entries in the log
 * are counted. Box builds an object with a collider and a Recorder, and Enters filters out the
 * other entries. An overlap between two recording objects gives two entries, one from each side.
 * The last test casts rays at the same kind of boxes.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Physics.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

using Log_ = std::vector<std::string>;

class Triggers : public SceneFixture {
protected:
    GameObject* Box(const char* name, Vec3 at, Vec3 size = {1, 1, 1}) {
        GameObject* o = scene->CreateObject(name);
        o->transform.localPosition = at;
        Collider::MakeBox(o->AddComponent<Collider>(), size);
        o->AddComponent<Recorder>(&log)->logUpdates = false;
        return o;
    }
    Log_ Enters() {
        Log_ out;
        for (auto& l : log)
            if (l.find(".Enter:") != std::string::npos) out.push_back(l);
        return out;
    }
    Log_ log;
};

TEST_F(Triggers, EnterOnceForEachNewOverlapOnBothObjects) {
    GameObject* a = Box("a", {0, 0, 0});
    Box("b", {0.5f, 0, 0});
    StepFrames(5);
    // The boxes overlap during all five frames, yet each side reports only once.
    EXPECT_EQ(Enters(), (Log_{"a.Enter:b", "b.Enter:a"}));
    (void)a;
}

TEST_F(Triggers, EnterAgainAfterSeparation) {
    GameObject* a = Box("a", {0, 0, 0});
    Box("b", {0.5f, 0, 0});
    Step();
    a->transform.localPosition = {5, 0, 0};
    // The step while they are apart matters: the overlap has to be seen to end before it can count
    // as new. Two entries before and two after make four.
    Step();
    a->transform.localPosition = {0, 0, 0.2f};
    StepFrames(3);
    EXPECT_EQ(Enters().size(), 4u);
}

TEST_F(Triggers, EnterAgainAfterDeactivationAndReactivation) {
    GameObject* a = Box("a", {0, 0, 0});
    Box("b", {0, 0, 0.5f});
    Step();
    a->SetActive(false);
    Step();
    a->SetActive(true);
    Step();
    EXPECT_EQ(Enters().size(), 4u);
}

TEST_F(Triggers, TouchingFacesDoNotOverlapAndDisabledCollidersAreIgnored) {
    // Each tile reaches 1.5 from its centre, so the two meet exactly at z = 1.5.
    Box("a", {0, 0, 0}, {3, 1, 3});
    Box("b", {0, 0, 3}, {3, 1, 3});  // neighbouring tiles
    GameObject* c = Box("c", {0, 0, 0.5f});
    c->GetComponent<Collider>()->SetEnabled(false);
    StepFrames(3);
    EXPECT_TRUE(Enters().empty());
}

TEST_F(Triggers, SphereAgainstBox) {
    GameObject* s = scene->CreateObject("s");
    // The sphere reaches down to 1.4 - 0.5 = 0.9 and the box up to 1, an overlap of 0.1.
    s->transform.localPosition = {0, 0, 1.4f};
    Collider::MakeSphere(s->AddComponent<Collider>(), 0.5f);
    s->AddComponent<Recorder>(&log)->logUpdates = false;
    Box("b", {0, 0, 0}, {2, 2, 2});
    Step();
    EXPECT_EQ(Enters().size(), 2u);
}

TEST_F(Triggers, ManyCollidersAlongTheBoardStayCorrect) {
    // Rows of three tiles with a mover walking through them: one enter per tile it reaches.
    for (int row = 0; row < 100; ++row)
        for (int lane = 0; lane < 3; ++lane) {
            GameObject* t = scene->CreateObject("tile");
            t->transform.localPosition = {3.0f * lane - 3, 0, 3.0f * row};
            Collider::MakeBox(t->AddComponent<Collider>(), {2.9f, 1, 2.9f});
        }
    GameObject* mover = Box("mover", {0, 0, -3}, {0.5f, 0.5f, 0.5f});
    for (int row = 0; row < 100; ++row) {
        mover->transform.localPosition = {0, 0, 3.0f * row};
        Step();
    }
    // Tiles carry no Recorder, so each contact gives one entry and not two. The mover keeps to x =
    // 0 and reaches 0.25 to either side, while the side lanes begin at 1.55, so it meets one tile
    // in each row.
    EXPECT_EQ(Enters().size(), 100u);
}

TEST_F(Triggers, RaycastFindsTheFirstColliderDownwards) {
    Box("low", {0, -2, 0}, {3, 0.2f, 3});
    Box("high", {0, 0, 0}, {3, 0.2f, 3});
    Box("aside", {5, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit));
    EXPECT_EQ(hit.gameObject->name, "high");
    // The box is 0.2 high and centred on 0, so its top is at 0.1, and 5 - 0.1 leaves a distance of
    // 4.9. The lower box was created first, but the nearest hit counts.
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-4);
    EXPECT_NEAR(hit.distance, 4.9f, 1e-4);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit, 4.0f)) << "beyond reach";
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Up(), hit));

    // Cast from inside an object of its own, the ray can look past it.
    GameObject* self = Box("self", {0, 5, 0});
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit));
    EXPECT_EQ(hit.gameObject, self);
    // The reach has to be spelled out to get to the last argument, the object to ignore.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit, 1e30f, self));
    EXPECT_EQ(hit.gameObject->name, "high");
}

}  // namespace
}  // namespace vorna
