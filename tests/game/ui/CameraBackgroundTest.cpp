// The camera rig, the leap-frogging background and the short-lived effects.
#include <cmath>

#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/world/BackGroundScrollerController.h"
#include "game/world/CameraController.h"
#include "game/world/RotateCharacter.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

using CameraFollow = ShippedSceneFixture;
using BackgroundScroll = ShippedSceneFixture;
using BackgroundEffects = ShippedSceneFixture;

// Engine angles may come back in the 0 to 360 range, so a camera pitched up by 10 degrees can read
// as 350. Mapping that to -10 lets the tests subtract and compare pitches across zero.
float Pitch(const GameObject& o) {
    float x = o.transform.eulerAngles().x;
    return x > 180 ? x - 360 : x;
}

// Moves the player far ahead while the game still waits to start, so a tilt or follow that ignored
// the game state would show up within the two seconds.
TEST_F(CameraFollow, NeitherTiltsNorFollowsBeforePlay) {
    GameObject* cam = CameraController::Instance->gameObject();
    const float pitch = Pitch(*cam), z = cam->transform.position().z;
    player().transform().SetPosition({0, 0, 30});
    StepSeconds(2);
    EXPECT_NEAR(Pitch(*cam), pitch, 1e-3f);
    EXPECT_NEAR(cam->transform.position().z, z, 1e-4f);
}

TEST_F(CameraFollow, TiltsTwentyDegreesASecondUpToItsAngleOncePlayBegins) {
    GameObject* cam = CameraController::Instance->gameObject();
    const float pitch = Pitch(*cam), angle = float(CameraController::Instance->angleRotate);
    ASSERT_GT(angle, pitch + 2) << "the scene's camera tilts when play begins";
    // Time for the whole tilt at 20 degrees a second: from 10 to 30 degrees it would be one
    // second. The half-way check below relies on the tilt being linear.
    const float seconds = (angle - pitch) / 20;
    ui().StartGame();
    StepSeconds(seconds / 2);
    EXPECT_NEAR(Pitch(*cam), pitch + (angle - pitch) / 2, 0.6f);
    // The extra 0.2 seconds would carry an unclamped tilt 4 degrees past the angle, so the tight
    // tolerance below also proves that it stops there.
    StepSeconds(seconds / 2 + 0.2f);
    EXPECT_NEAR(Pitch(*cam), angle, 1e-3f) << "ends exactly on the angle";
    StepSeconds(0.5f);
    EXPECT_NEAR(Pitch(*cam), angle, 1e-3f);
    EXPECT_NEAR(cam->transform.eulerAngles().y, 0, 1e-3f);
}

TEST_F(CameraFollow, FollowsThePlayerAlongTheBoardWithItsHeightAndSideFixed) {
    CameraController& c = *CameraController::Instance;
    GameObject* cam = c.gameObject();
    const Vec3 rest = cam->transform.position();
    ui().StartGame();
    // One frame of play passes before the player is moved, so the next step measures the camera's
    // response to the move alone.
    Step();
    player().transform().SetPosition({3, 0.5f, 24});
    Step();
    // Only z follows the player. The sideways 3 and the height 0.5 given above must not reach the
    // camera, which keeps its resting x and y.
    const float target = 24 + c.originalDistance.z;
    const float firstStep = cam->transform.position().z;
    EXPECT_GT(firstStep, rest.z);
    EXPECT_LT(firstStep, target) << "smoothed, not snapped";
    StepSeconds(1.5f);
    EXPECT_NEAR(cam->transform.position().z, target, 0.05f);
    EXPECT_FLOAT_EQ(cam->transform.position().x, rest.x);
    EXPECT_FLOAT_EQ(cam->transform.position().y, rest.y);
    // Unlike the smoothed follow, this places the camera at the full offset from the player on all
    // three axes at once, so x and y now change too.
    c.FixPosition();
    EXPECT_EQ(cam->transform.position(), player().transform().position() + c.originalDistance);
}

TEST_F(CameraFollow, AShakeEndsWhereItBegan) {
    CameraController& c = *CameraController::Instance;
    const Vec3 start = c.transform().position();
    c.ShakeCamera();
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        Step();
        // Movement is gathered over ten frames, since a single frame of the shake might happen to
        // sit on the starting point.
        moved = moved || !(c.transform().position() == start);
    }
    EXPECT_TRUE(moved);
    StepSeconds(0.5f);  // 0.1 at 0.3 a second: about a third of a second
    EXPECT_EQ(c.transform().position(), start);
}

// The scenery is taken to be the last child of the segment's container. The result is null when
// the container is gone or has no children.
GameObject* Scenery(const TheGround& g) {
    GameObject* c = g.GroundConainer.Get();
    return c && !c->children().empty() ? c->children().back() : nullptr;
}

std::string SceneryName(const TheGround& g) {
    GameObject* s = Scenery(g);
    return s ? s->name : "";
}

TEST_F(BackgroundScroll, SegmentsLeapFrogAheadOfThePlayer) {
    BackGroundScrollerController& bg = *BackGroundScrollerController::Instance;
    const std::string map(MapNameText(gm().CurrentMap));
    EXPECT_EQ(bg.LocalPos, 7);
    EXPECT_EQ(bg.Length, 8);
    for (const TheGround& g : bg.theGround) {
        EXPECT_EQ(SceneryName(g), map);
        EXPECT_EQ(Scenery(g)->transform.localPosition, (Vec3{0, 0, BackGroundScrollerController::posZModel}));
    }
    // Positions are checked relative to this start, because segment 0 begins as the rearmost of
    // the three.
    const float z0 = bg.theGround[0].GroundConainer->transform.position().z;
    ui().StartGame();
    // Still inside the current segment: nothing moves.
    player().transform().SetPosition({0, 0, 23.9f});
    StepFrames(2);
    EXPECT_EQ(bg.LocalPos, 7);
    // Past it: the segment behind jumps ahead of the front one, one move per frame.
    player().transform().SetPosition({0, 0, 24});
    Step();
    EXPECT_EQ(bg.LocalPos, 15);
    EXPECT_EQ(bg.head, 0);
    EXPECT_EQ(bg.current, 2);
    EXPECT_EQ(bg.tail, 1);
    // The jump is three segment lengths of 24: the others stand at 24 and 48 past z0, so the free
    // place in front is at 72. Segment 1 is then rearmost and moves next, from 24 to 96 past z0.
    EXPECT_FLOAT_EQ(bg.theGround[0].GroundConainer->transform.position().z, z0 + 3 * 24);
    // With the player standing still, extra frames must not trigger another move: one crossing
    // advances LocalPos by Length once, from 7 to 15.
    StepFrames(3);
    EXPECT_EQ(bg.LocalPos, 15);
    player().transform().SetPosition({0, 0, 48});
    Step();
    EXPECT_EQ(bg.LocalPos, 23);
    EXPECT_FLOAT_EQ(bg.theGround[1].GroundConainer->transform.position().z, z0 + 4 * 24);
    // Without a map change the looks stay.
    for (const TheGround& g : bg.theGround) EXPECT_EQ(SceneryName(g), map);
}

TEST_F(BackgroundScroll, AMapChangeReachesTheHeadAtOnceAndTheOthersAsTheyMoveAhead) {
    BackGroundScrollerController& bg = *BackGroundScrollerController::Instance;
    ui().StartGame();
    const std::string first(MapNameText(gm().CurrentMap));
    // The index wraps, so the map after the last one is the first.
    const MapName nextMap =
        gm().MapController[std::size_t(gm().MapIndex + 1) % gm().MapController.size()]->mapName;
    const std::string next(MapNameText(nextMap));
    ASSERT_NE(first, next);
    // Counted before the change, so that the return of exactly one old piece can be told from
    // pieces already idle in the pool.
    const std::size_t idleFirst = ObjectPool::Instance->IdleCount(first);
    // The player passes the map's last row while standing in the middle of a segment.
    player().LocalPos[1] = gm().stoneMiles + 1;
    // The row set above drives the map change, while this position drives the segments. At 12 no
    // segment boundary is crossed, so the head changes without any leap.
    player().transform().SetPosition({0, 0, 12});
    Step();
    ASSERT_EQ(gm().CurrentMap, nextMap);
    ASSERT_TRUE(gm().IsChangeColor);
    const TheGround& front = bg.theGround[std::size_t(bg.head)];
    EXPECT_EQ(SceneryName(front), next);
    EXPECT_EQ(front.meshGroundHor1->material, gm().groundHorMaterialSub);
    EXPECT_EQ(front.meshGroundVer2->material, gm().groundVerMaterialSub);
    EXPECT_EQ(SceneryName(bg.theGround[std::size_t(bg.current)]), first);
    EXPECT_EQ(SceneryName(bg.theGround[std::size_t(bg.tail)]), first);
    EXPECT_EQ(ObjectPool::Instance->IdleCount(first), idleFirst + 1) << "the old piece went back";

    player().transform().SetPosition({0, 0, 24});
    Step();
    EXPECT_EQ(bg.countChange, 1);
    // The two flags differ while a segment still wears the old look, and agree again once
    // countChange has reached 0.
    EXPECT_NE(bg.ToggleColor, gm().IsChangeColor);
    player().transform().SetPosition({0, 0, 48});
    Step();
    EXPECT_EQ(bg.countChange, 0);
    EXPECT_EQ(bg.ToggleColor, gm().IsChangeColor);
    for (const TheGround& g : bg.theGround) {
        EXPECT_EQ(SceneryName(g), next);
        // The horizontal and vertical meshes checked here are the ones not checked on the head
        // above, so both of each pair are covered.
        EXPECT_EQ(g.meshGroundHor2->material, gm().groundHorMaterialSub);
        EXPECT_EQ(g.meshGroundVer1->material, gm().groundVerMaterialSub);
    }
    // Further moves leave the looks alone.
    player().transform().SetPosition({0, 0, 72});
    Step();
    EXPECT_EQ(bg.countChange, 0);
    for (const TheGround& g : bg.theGround) EXPECT_EQ(SceneryName(g), next);
}

TEST_F(BackgroundScroll, SceneryPiecesStandBesideTheLanes) {
    const char* maps[] = {"Forest", "Desert", "Wood", "Cemetery"};
    const std::vector<std::vector<std::string>> models = {
        {"tree"}, {"cactus", "rock"}, {"log", "stump"}, {"tombstone", "dead_tree"}};
    for (std::size_t m = 0; m < 4; ++m) {
        SCOPED_TRACE(maps[m]);
        GameObject* piece = scene->Instantiate(BackGroundScrollerController::SceneryPrefab(maps[m]));
        EXPECT_EQ(piece->name, maps[m]);
        ASSERT_FALSE(piece->children().empty());
        // A set, because a piece may repeat a prop. Comparing whole sets fails on a missing model
        // as well as on an unexpected one.
        std::set<std::string> seen;
        for (GameObject* prop : piece->children()) {
            auto* r = prop->GetComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr);
            seen.insert(r->model);
            // The absolute value covers both sides: a prop at -6 or 6 passes, one at 5 fails.
            EXPECT_GT(std::fabs(prop->transform.localPosition.x), 4.5f + 1.0f) << "clear of the board";
        }
        EXPECT_EQ(seen, std::set<std::string>(models[m].begin(), models[m].end()));
    }
}

TEST_F(BackgroundEffects, AnEffectGoesBackToThePoolAfterItsTime) {
    ObjectPool& pool = *ObjectPool::Instance;
    GameObject* fx = pool.GetObjectForType("CoinEffect");
    ASSERT_NE(fx, nullptr);
    StepSeconds(0.4f);
    EXPECT_TRUE(fx->activeSelf());
    // Together with the wait above this brackets the effect's lifetime between 0.4 and 0.55
    // seconds.
    StepSeconds(0.15f);
    EXPECT_FALSE(fx->activeSelf());
    // The effect is parked under the pool's container rather than destroyed, so the pointer is
    // still valid here.
    EXPECT_EQ(fx->parent(), pool.containerObject.Get());

    // While the game is frozen it stays out.
    GameObject* again = pool.GetObjectForType("CoinEffect");
    Time::SetTimeScale(0);
    StepSeconds(2);
    EXPECT_TRUE(again->activeSelf());
    Time::SetTimeScale(1);
    // The frozen two seconds count for nothing, so the effect needs its full lifetime after time
    // resumes.
    StepSeconds(0.55f);
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(BackgroundEffects, TheCharacterTurnsOnlyOnTheSkillUpgradeScreen) {
    GameObject* still = scene->CreateObject("Model");
    still->AddComponent<RotateCharacter>();
    StepSeconds(1);
    EXPECT_EQ(still->transform.localRotation, Quat::Identity());

    // The skill screen shows the chosen character turning.
    scene->LoadSceneNow("SkillUpgrade");
    Step();  // starts
    auto* turning = scene->FindObjectOfType<RotateCharacter>();
    ASSERT_NE(turning, nullptr);
    const float before = turning->transform().localEulerAngles().y;
    StepSeconds(1);
    // Adding 720 before the remainder keeps the result positive when the angle wraps: from 340 to
    // 25 gives 405, which reduces to 45.
    const float turned = std::fmod(turning->transform().localEulerAngles().y - before + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 45, 1.0f);
}

}  // namespace
}  // namespace vorna
