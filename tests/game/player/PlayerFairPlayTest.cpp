// The character in the main scene as assets/ builds it, where two behaviours meet: a back hop or
// an enemy during a wrap hop, a back hop during a push-back, lances beside a hop, a dash over
// hazards, a ranged enemy killed mid-throw, the trail at wrap hops and death, a revive in the
// death's own frame.
#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/TraceLog.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/enemies/RangeEnemyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "game/world/MoveVerGroundController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

using Pos = std::array<std::int32_t, 2>;

class PlayerFairPlay : public ShippedSceneFixture {
protected:
    PlayerFairPlay() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        TraceLog::CaptureInto(&trace);
        player = StartARun();
        ASSERT_NE(player, nullptr);
        player->CurrentHP = float(player->MaxHP);
    }
    void TearDown() override {
        TraceLog::CaptureInto(nullptr);
        ShippedSceneFixture::TearDown();
    }

    /// The trail the renderer draws for the character: wherever the scene data put it.
    TrailRenderer* DrawnTrail() const {
        GameObject* o = player->gameObject();
        if (auto* t = o->GetComponent<TrailRenderer>()) return t;
        return o->GetComponentInChildren<TrailRenderer>(true);
    }

    /// Clears a tile of whatever the generator put there, so the test sets the board itself.
    void ClearTile(int lane, int row) {
        for (const auto& obj : scene->Objects()) {
            if (!obj || !obj->activeInHierarchy() || obj->tag == "Ground") continue;
            // Board objects stand under the pool's container or at the top of the scene.
            if (obj->parent() && obj->parent() != ObjectPool::Instance->containerObject.Get()) continue;
            const Vec3 p = obj->transform.position();
            if (obj->CompareTag("Player") || std::abs(p.x - X(lane)) > 0.1f ||
                std::abs(p.z - 3.0f * float(row)) > 0.1f)
                continue;
            ObjectPool::Instance->PoolObject(obj.get());
        }
    }

    static float X(int lane) { return 3.0f * float(lane) - 3.0f; }
    void Tap(int dir) {
        if (dir > 0)
            TapRight();
        else
            TapLeft();
    }
    /// One hop to the right (dir 1) or left (-1) onto a tile cleared first.
    void Hop(int dir) {
        ClearTile((player->LocalPos[0] + dir + 3) % 3, player->LocalPos[1] + 1);
        Tap(dir);
        StepSeconds(0.5f);
    }
    void HopTo(int row) {
        while (player->LocalPos[1] < row) Hop(1);
    }
    void WalkToLane(int lane, int dir = 1) {
        while (player->LocalPos[0] != lane) Hop(dir);
    }

    /// An object of a pool type alone on a tile.
    GameObject* PlaceAt(std::string_view type, int lane, int row, float y = 0) {
        ClearTile(lane, row);
        GameObject* o = ObjectPool::Instance->GetObjectForType(type);
        o->transform.SetPosition({X(lane), y, 3.0f * float(row)});
        return o;
    }
    EnemyController* EnemyAt(int lane, int row, int hp) {
        auto* enemy = PlaceAt("Rof1_Enemy", lane, row, -0.1f)->GetComponent<EnemyController>();
        enemy->HealthPoint = hp;
        return enemy;
    }
    RangeEnemyController* RangerAt(int lane, int row) {
        return PlaceAt("RangeEnemy", lane, row, -0.1f)->GetComponent<RangeEnemyController>();
    }
    /// A lance ground, held still with its lances raised or sunk.
    GameObject* LanceAt(int lane, int row, bool raised) {
        GameObject* g = PlaceAt("LanceGround", lane, row);
        auto* move = g->GetComponent<MoveVerGroundController>();
        move->StopAllRoutines();
        Transform& lance = move->HazardObject->transform;
        lance.SetPosition(g->transform.position() + Vec3{0, raised ? move->maxHeight : -0.1f, 0});
        return g;
    }

    int HazardContacts() const {
        int n = 0;
        for (std::size_t at = trace.find("\"tag\":\"Hazard\""); at != std::string::npos;
             at = trace.find("\"tag\":\"Hazard\"", at + 1))
            ++n;
        return n;
    }

    /// The projectiles out on the board.
    std::vector<FiredObjectController*> Projectiles() const {
        std::vector<FiredObjectController*> out;
        for (const auto& o : scene->Objects())
            if (o && o->activeInHierarchy())
                if (auto* shot = o->GetComponent<FiredObjectController>()) out.push_back(shot);
        return out;
    }

    /// The left skill button: the back hop paid with mana.
    static void PressBackHop() { UIManager::ActiveSkillLeft.Raise(); }

    std::vector<Pos> Landings() const {
        std::vector<Pos> out;
        for (std::size_t at = trace.find("\"event\":\"land\""); at != std::string::npos;
             at = trace.find("\"event\":\"land\"", at + 1)) {
            const std::size_t p = trace.find("\"pos\":[", at) + 7;
            Pos pos{};
            std::sscanf(trace.c_str() + p, "%d,%d", &pos[0], &pos[1]);
            out.push_back(pos);
        }
        return out;
    }

    std::string trace;
    PlayerController* player = nullptr;
};

TEST_F(PlayerFairPlay, WrapHopSwitchesTheTrailTheRendererDraws) {
    TrailRenderer* trail = DrawnTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->time, PlayerController::kTrailTime);
    Hop(1);  // to lane 2
    ASSERT_EQ(player->LocalPos, (Pos{2, 1}));
    ClearTile(0, 2);
    TapRight();  // over the right edge onto lane 0
    ASSERT_TRUE(player->isCross);
    bool sawOff = false;
    while (player->IsJump) {
        sawOff = sawOff || trail->time == 0.0f;
        EXPECT_FLOAT_EQ(trail->time, 0) << "a wrap hop draws no streak across the lanes";
        Step();
    }
    EXPECT_TRUE(sawOff);
    EXPECT_EQ(player->LocalPos, (Pos{0, 2}));
    EXPECT_FLOAT_EQ(trail->time, PlayerController::kTrailTime);

    // Dead in mid-hop: the hop, cut when the run ends, leaves the trail off.
    ClearTile(1, 3);
    TapRight();
    StepFrames(3);
    player->CurrentHP = 0.01f;
    StepFrames(2);
    ASSERT_TRUE(player->IsDead());
    EXPECT_FLOAT_EQ(trail->time, 0);
    GameManager::Instance->Death();  // the offer declined
    StepFrames(30);
    EXPECT_FLOAT_EQ(trail->time, 0);
}

// Seen in play: the back hop pressed a few frames into a push-back took off, was cut by the
// push-back and left its queue entry behind, and every later tap was ignored.
TEST_F(PlayerFairPlay, BackHopPressedDuringAPushBackStillFliesAndTheControlsAnswer) {
    HopTo(4);
    const Pos home = player->LocalPos;
    EnemyAt((home[0] + 1) % 3, home[1] + 1, 2);
    TapRight();
    for (int i = 0; i < 60 && !player->IsPushBack; ++i) Step();
    ASSERT_TRUE(player->IsPushBack) << "the enemy survives the blow";
    StepFrames(5);
    player->CurrentMP = 100;
    PressBackHop();
    EXPECT_FLOAT_EQ(player->CurrentMP, 50);
    StepSeconds(1.0f);
    EXPECT_TRUE(player->JumpBackList.empty());
    EXPECT_FALSE(player->IsBack);
    EXPECT_EQ(player->LocalPos, (Pos{home[0], home[1] - 1})) << "the paid back hop flew after the push-back";

    Hop(1);
    EXPECT_EQ(player->LocalPos[1], home[1]) << "taps are answered again";
}

// A back hop pressed while the blow's hop is in the air is cleared by the push-back; one pressed
// again during the push-back is the only back hop that flies, once.
TEST_F(PlayerFairPlay, BackHopsBeforeAndDuringAPushBackFlyOnce) {
    HopTo(4);
    const Pos home = player->LocalPos;
    EnemyAt((home[0] + 1) % 3, home[1] + 1, 2);
    player->CurrentMP = 100;
    TapRight();
    StepFrames(3);
    PressBackHop();
    for (int i = 0; i < 60 && !player->IsPushBack; ++i) Step();
    ASSERT_TRUE(player->IsPushBack) << "the enemy survives the blow";
    StepFrames(5);
    player->CurrentMP = 100;
    PressBackHop();
    const std::size_t before = trace.size();
    StepSeconds(1.5f);
    int backHops = 0;
    for (std::size_t at = trace.find("\"dir\":0", before); at != std::string::npos;
         at = trace.find("\"dir\":0", at + 1))
        ++backHops;
    EXPECT_EQ(backHops, 1) << "one take-off for the one back hop left";
    EXPECT_EQ(player->LocalPos, (Pos{home[0], home[1] - 1}));
    EXPECT_FALSE(player->IsBack);
    Hop(1);
    EXPECT_EQ(player->LocalPos[1], home[1]) << "taps are answered again";
}

// A back hop during a wrap hop lands on the lane the wrap hop reached, never beside the board.
TEST_F(PlayerFairPlay, BackHopDuringAWrapHopStaysOnTheBoard) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        HopTo(player->LocalPos[1] + 4);
        WalkToLane(dir > 0 ? 2 : 0, dir);  // the edge lane that the next tap wraps over
        const Pos from = player->LocalPos;
        const int wrapped = dir > 0 ? 0 : 2;
        ClearTile(wrapped, from[1] + 1);
        ClearTile(wrapped, from[1]);
        Tap(dir);
        StepFrames(3);
        ASSERT_TRUE(player->isCross);
        player->CurrentMP = 100;
        PressBackHop();
        StepSeconds(1.0f);
        EXPECT_EQ(player->LocalPos, (Pos{wrapped, from[1]}));
        EXPECT_NEAR(player->transform().position().x, X(wrapped), 1e-4f);
        for (const Pos& p : Landings()) {
            EXPECT_GE(p[0], 0);
            EXPECT_LE(p[0], 2);
        }
    }
}

// A raised lance stands on its own tile only: a hop that passes beside it, on its way to a
// neighbouring lane or over the board's edge, never touches it. Sunk, it touches nothing.
TEST_F(PlayerFairPlay, LancesHitOnlyOnTheirOwnTile) {
    HopTo(3);
    for (int lane : {0, 1, 2})
        for (int dir : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "from lane " << lane << ", dir " << dir);
            WalkToLane(lane);
            const int row = player->LocalPos[1];
            const int to = (lane + dir + 3) % 3;
            // The two tiles the diagonal hop passes between.
            GameObject* beside = LanceAt(to, row, true);
            GameObject* ahead = LanceAt(lane, row + 1, true);
            ClearTile(to, row + 1);
            const int before = HazardContacts();
            Tap(dir);
            StepSeconds(0.5f);
            EXPECT_EQ(player->LocalPos, (Pos{to, row + 1}));
            EXPECT_EQ(HazardContacts(), before) << "touched a lance the hop only passed";
            if (Time::timeScale() == 0.0f) {
                ADD_FAILURE() << "the revive offer opened";
                GameManager::Instance->ContinueGame();
            }
            ObjectPool::Instance->PoolObject(beside);
            ObjectPool::Instance->PoolObject(ahead);
        }

    // Sunk under the tile the character stands on: nothing. Raised there: the trap springs.
    const Pos at = player->LocalPos;
    const int to = (at[0] + 1) % 3;
    GameObject* lance = LanceAt(to, at[1] + 1, false);
    const int before = HazardContacts();
    TapRight();
    StepSeconds(1.0f);
    EXPECT_EQ(player->LocalPos, (Pos{to, at[1] + 1}));
    EXPECT_EQ(HazardContacts(), before) << "a sunk lance touched the character";
    auto* move = lance->GetComponent<MoveVerGroundController>();
    move->HazardObject->transform.SetPosition(lance->transform.position() + Vec3{0, move->maxHeight, 0});
    StepFrames(2);
    EXPECT_EQ(HazardContacts(), before + 1);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the revive offer is up";
}

// The dash never ends over a low hazard: its landing test looks past the character's own
// collider, and a lance standing up counts as well.
TEST_F(PlayerFairPlay, DashCarriesOnPastLowHazardsAndRaisedLances) {
    for (const char* kind : {"Pit", "ThornyPit", "DeathPit", "Poision", "LanceGround"}) {
        SCOPED_TRACE(kind);
        HopTo(player->LocalPos[1] + 2);
        const Pos from = player->LocalPos;
        for (int r = 1; r <= 4; ++r) ClearTile(from[0], from[1] + r);
        GameObject* hazard = std::string(kind) == "LanceGround" ? LanceAt(from[0], from[1] + 3, true)
                                                                : PlaceAt(kind, from[0], from[1] + 3);
        player->CurrentMP = float(player->MaxMP);
        UIManager::ActiveSkillRight.Raise();  // the dash of three rows that a new character owns
        StepSeconds(1.5f);
        EXPECT_FALSE(player->IsImmortal);
        EXPECT_EQ(player->LocalPos, (Pos{from[0], from[1] + 4})) << "the dash ended over the hazard";
        if (Time::timeScale() == 0.0f) GameManager::Instance->ContinueGame();
        ObjectPool::Instance->PoolObject(hazard);
    }
}

// A ranged enemy killed while it holds a projectile does not throw it.
TEST_F(PlayerFairPlay, ADeadRangedEnemyThrowsNothing) {
    HopTo(3);
    player->IsImmortal = true;  // the aimed tiles include the character's own
    RangeEnemyController* enemy = RangerAt(1, player->LocalPos[1] + 3);
    // Past the marker, near the end of the hold: the throw comes before its death tumble ends.
    StepSeconds(enemy->timeFireDelay);
    std::vector<FiredObjectController*> held;
    for (FiredObjectController* shot : Projectiles())
        if (!shot->IsFree) held.push_back(shot);
    ASSERT_EQ(held.size(), 1u) << "a projectile in the hand";
    enemy->IsDie = true;  // killed by the character or a thrown object
    for (int i = 0; i < int(enemy->timeFireDelay * 60); ++i) {
        Step();
        for (FiredObjectController* shot : Projectiles()) EXPECT_FALSE(shot->IsFree) << "thrown by the dead";
    }
    EXPECT_FALSE(held[0]->gameObject()->activeInHierarchy()) << "it fell with its thrower";
}

// A projectile is harmless in the hand: its trigger volume comes on a third of its flight time
// after the throw, not after it was handed out.
TEST_F(PlayerFairPlay, AProjectileIsLiveOnlyAfterItIsThrown) {
    HopTo(3);
    player->IsImmortal = true;
    RangeEnemyController* enemy = RangerAt(1, player->LocalPos[1] + 3);
    std::map<FiredObjectController*, double> thrownAt;
    int throws = 0;
    for (int i = 0; i < 60 * 7; ++i) {
        Step();
        for (FiredObjectController* shot : Projectiles()) {
            const Collider* c = shot->GetComponent<Collider>();
            if (!shot->IsFree) {
                EXPECT_FALSE(c->enabled()) << "live in the enemy's hand";
                thrownAt.erase(shot);
                continue;
            }
            if (!thrownAt.count(shot)) {
                thrownAt[shot] = Time::time();
                ++throws;
            }
            if (c->enabled()) {
                EXPECT_GE(Time::time() - thrownAt[shot], enemy->timeMoveHazard / 3.0f - 0.02f);
            }
        }
    }
    EXPECT_GE(throws, 2);
}

// An aimed shot (the Strafe skill's arrow: 0.3 s, an arc of 2) strikes the enemy on the tile it
// lands on, however far: from six rows on its last step in the air stops more than a unit short.
TEST_F(PlayerFairPlay, AnAimedShotStrikesTheEnemyOnTheTileItLandsOn) {
    HopTo(2);
    // Thrown at different moments of the game clock: whether the flight's last step falls just
    // before the landing or on it depends on where its frames fall.
    for (int rows : {2, 4, 6, 8, 10})
        for (int wait = 0; wait < 8; ++wait) {
            SCOPED_TRACE(::testing::Message() << rows << " rows ahead, thrown " << wait << " frames later");
            const int lane = player->LocalPos[0], row = player->LocalPos[1] + rows;
            auto* ranger = RangerAt(lane, row);
            ranger->HealthPoint = 1;
            ranger->IsDie = false;
            ClearTile(lane, row - 1);
            StepFrames(wait);
            GameObject* arrow = ObjectPool::Instance->GetObjectForType(FiredObjectName(FiredObject::Arrow));
            ASSERT_NE(arrow, nullptr);
            arrow->transform.SetPosition(player->transform().position());
            arrow->GetComponent<FiredObjectController>()->Throw("Enemy", {lane, row}, 0.3f, 2.0f, 0);
            player->CurrentHP = float(player->MaxHP);
            StepSeconds(0.5f);
            EXPECT_TRUE(ranger->IsDie) << "the shot landed on it and it lives";
            ObjectPool::Instance->PoolObject(ranger->gameObject());
            StepSeconds(1.1f);  // the landed arrow goes back to the pool
        }
}

// A revive bought with a video is not undone before the player can act: the shot that killed the
// character, frozen in the air during the offer, is gone, and the trap it is put back on does
// nothing for a moment.
TEST_F(PlayerFairPlay, ARevivedCharacterIsNotStruckByWhatKilledIt) {
    HopTo(3);
    // A shot on its way to the character's tile, frozen by a death just before it lands.
    const Pos at = player->LocalPos;
    GameObject* shot = ObjectPool::Instance->GetObjectForType(FiredObjectName(FiredObject::Arrow));
    ASSERT_NE(shot, nullptr);
    shot->transform.SetPosition({X(at[0]), 1, 3.0f * float(at[1] + 4)});
    shot->GetComponent<FiredObjectController>()->Throw("Player", at, 0.6f, 1.0f, 0);
    StepSeconds(0.45f);
    player->CurrentHP = 0.01f;
    for (int i = 0; i < 5 && !player->IsDead(); ++i) Step();
    ASSERT_TRUE(player->IsDead());
    StepFrames(30);  // the offer is up; nothing moves
    GameManager::Instance->ContinueGame();
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_FALSE(player->IsDead()) << "struck again " << i + 1 << " frames after the revive";
        ASSERT_NE(Time::timeScale(), 0.0f)
            << "the offer opened again " << i + 1 << " frames after the revive";
    }

    // Put back on a raised lance (the tile it took off from had its lances down): no trap springs.
    player->CurrentHP = 0.01f;
    for (int i = 0; i < 5 && !player->IsDead(); ++i) Step();
    ASSERT_TRUE(player->IsDead());
    LanceAt(player->LocalPos[0], player->LocalPos[1], true);
    GameManager::Instance->ContinueGame();
    for (int i = 0; i < 15; ++i) {
        Step();
        ASSERT_NE(Time::timeScale(), 0.0f)
            << "the offer opened again " << i + 1 << " frames after the revive";
    }
}

// A revive video answered in the very frame of the death still brings the character back: the
// revive does not wait to see the offer up for a frame first.
TEST_F(PlayerFairPlay, ARevivedInTheDeathsOwnFrameIsAliveAndPlaying) {
    HopTo(2);
    player->CurrentHP = 0.01f;
    for (int i = 0; i < 5 && !player->IsDead(); ++i) Step();
    ASSERT_TRUE(player->IsDead());
    GameManager::Instance->ContinueGame();
    StepFrames(5);
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(GameManager::Instance->GameState(), GameState::Playing);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_GT(player->CurrentHP, 90);
    const int row = player->LocalPos[1];
    Hop(1);
    EXPECT_EQ(player->LocalPos[1], row + 1);

    // A revive answered after the run was given up changes nothing.
    player->CurrentHP = 0.01f;
    StepFrames(2);
    ASSERT_TRUE(player->IsDead());
    GameManager::Instance->Death();
    GameManager::Instance->ContinueGame();
    StepFrames(5);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(GameManager::Instance->GameState(), GameState::GameOver);
}

// Thrown back by an enemy met during a wrap hop, the character goes back over the edge it came
// in by, not across the lanes between: a lance raised in the middle lane never touches it, and
// no streak is drawn across the board.
TEST_F(PlayerFairPlay, APushBackDuringAWrapHopGoesBackOverTheEdge) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        HopTo(player->LocalPos[1] + 3);
        WalkToLane(dir > 0 ? 2 : 0, dir);
        const Pos from = player->LocalPos;
        EnemyAt(dir > 0 ? 0 : 2, from[1] + 1, 2);
        GameObject* middle = LanceAt(1, from[1], true);
        GameObject* middleAhead = LanceAt(1, from[1] + 1, true);
        const int before = HazardContacts();
        TrailRenderer* trail = DrawnTrail();
        Tap(dir);
        bool pushed = false;
        for (int i = 0; i < 90; ++i) {
            Step();
            pushed = pushed || player->IsPushBack;
            if (!player->IsPushBack) continue;
            EXPECT_GT(std::abs(player->transform().position().x), 1.5f) << "crossed the middle lane";
            EXPECT_FLOAT_EQ(trail->time, 0);
        }
        EXPECT_TRUE(pushed) << "the enemy survived the blow";
        EXPECT_EQ(player->LocalPos, from);
        EXPECT_NEAR(player->transform().position().x, X(from[0]), 1e-4f);
        EXPECT_FLOAT_EQ(trail->time, PlayerController::kTrailTime);
        EXPECT_EQ(HazardContacts(), before);
        if (Time::timeScale() == 0.0f) GameManager::Instance->ContinueGame();
        ObjectPool::Instance->PoolObject(middle);
        ObjectPool::Instance->PoolObject(middleAhead);
        ClearTile(dir > 0 ? 0 : 2, from[1] + 1);
    }
}

}  // namespace
}  // namespace vorna
