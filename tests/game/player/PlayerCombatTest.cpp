// Contacts, blows on enemies, wounds, death and revive.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "game/player/PlayerFixture.h"
#include "game/quests/QuestManager.h"
#include "game/world/CollectObjectController.h"

namespace vorna {
namespace {

// Contacts reach the character in two ways here: a tap hops it onto a tile where an enemy waits,
// or a test calls OnTriggerEnter itself with a collider. Each test calls Begin first and then sets
// the fields it needs. Coin and trap results are read straight after the call, while blows and
// projectiles are checked only after frames have been stepped. Outcomes show in the character's
// fields, in the counters and pool records of the fixture's world, score and sound, and in the
// trace. The PlayerController events are shared by the whole class, so listeners that capture a
// test's locals are removed by token.
class PlayerCombat : public PlayerFixture {
protected:
    // Only taps: the caller must step time for the hop to fly and land. The default x goes one
    // lane right and one row ahead, from {1, 4} to {2, 5}; x = 100 goes left.
    void Hop(float x = 600) { TapAt({x, 640}); }
};

TEST_F(PlayerCombat, ThreeBlowEnemyThrowsBackTwiceThenDies) {
    int attacks = 0;
    auto token = PlayerController::AttackEnemy.Subscribe([&] { ++attacks; });
    Begin();
    PlaceAt(1, 4);
    // Lane 2, row 5, 3 hit points, 7 XP: exactly the tile that a right hop from {1, 4} reaches.
    EnemyController* enemy = MakeEnemy(2, 5, 3, 7);
    StepFrames(2);

    for (int blow = 1; blow <= 2; ++blow) {
        SCOPED_TRACE(blow);
        Hop();
        StepSeconds(0.3f);  // contact near the end of the arc, then the push-back starts
        EXPECT_EQ(enemy->HealthPoint, 3 - blow);
        StepSeconds(0.5f);
        EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{1, 4}));
        // Rows are 3 units apart, so row 4 is z = 12. Checking the position as well as LocalPos
        // shows that the push-back brought the body home, not just the tile record.
        EXPECT_FLOAT_EQ(player->transform().position().z, 12);
        EXPECT_FALSE(enemy->IsDie);
    }
    Hop();
    StepSeconds(0.5f);
    PlayerController::AttackEnemy.Unsubscribe(token);
    // The event is raised for the killing blow too, not only for the two that throw the character
    // back.
    EXPECT_EQ(attacks, 3);
    EXPECT_EQ(enemy->HealthPoint, 1);  // the killing blow does not lower it
    EXPECT_TRUE(enemy->IsDie);
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{2, 5}));
    EXPECT_EQ(score->Exp, 7);
    EXPECT_EQ(score->Streak, 1);
    EXPECT_EQ(player->StepReset, 1);  // 0 at the kill, then the landing
    EXPECT_TRUE(TraceHas("\"event\":\"blow\""));
    EXPECT_TRUE(TraceHas("\"event\":\"kill\""));
    EXPECT_TRUE(TraceHas("\"hp\":1"));
    // Each blow that throws the character back has its own sound, apart from the throw's.
    EXPECT_EQ(sound.Count(SoundRole::Blow), 2);
    EXPECT_EQ(sound.Count(SoundRole::Rebound), 2);
    EXPECT_EQ(sound.Count(SoundRole::Kill), 1);
}

TEST_F(PlayerCombat, KillsInARowRaiseTheBonusAndCycleTheAttacks) {
    std::vector<std::int32_t> paid, steps;
    auto token = PlayerController::KillEnemy.Subscribe([&](TypeEnemy, std::int32_t xp, std::int32_t s) {
        paid.push_back(xp);
        steps.push_back(s);
    });
    Begin();
    // A cap of 3 is reached on the third kill, so the last two kills show the bonus holding there.
    gm().maxBonusXP = 3;
    std::vector<std::int32_t> bonus, ani;
    for (int i = 0; i < 5; ++i) {
        EnemyController* e = MakeEnemy(0, 20 + i, 1, 2);
        // The enemies stand far ahead in rows 20 to 24, so the contact is made by hand and the
        // character never hops.
        player->OnTriggerEnter(*e->GetComponent<Collider>());
        StepFrames(2);
        bonus.push_back(player->BonusXP);
        ani.push_back(player->aniIndex);
        ASSERT_TRUE(player->Ani);
        EXPECT_EQ(player->Ani->GetInteger("animationIndex"), player->aniIndex);
    }
    PlayerController::KillEnemy.Unsubscribe(token);
    // Each kill pays the enemy's 2 XP plus the bonus held before that kill raises it: 2+0, 2+1,
    // 2+2, 2+3, 2+3, which adds up to the 19 checked below.
    EXPECT_EQ(paid, (std::vector<std::int32_t>{2, 3, 4, 5, 5}));
    EXPECT_EQ(bonus, (std::vector<std::int32_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(ani, (std::vector<std::int32_t>{1, 2, 3, 1, 2}));
    // Steps are counted at landings, and there are none between these contacts, so each kill
    // reports 0.
    EXPECT_EQ(steps, (std::vector<std::int32_t>(5, 0)));
    EXPECT_EQ(score->Exp, 19);
}

// The kill's listeners (a streak quest) learn how far the character walked since the last kill.
TEST_F(PlayerCombat, AKillReportsTheStepsWalkedSinceTheLastKill) {
    std::vector<std::int32_t> steps;
    auto token = PlayerController::KillEnemy.Subscribe(
        [&](TypeEnemy, std::int32_t, std::int32_t s) { steps.push_back(s); });
    Begin();
    PlaceAt(1, 4);
    // Right and left hops alternate between lanes 1 and 2, so six landings lead from row 4 to row
    // 10 and back to lane 1.
    for (int hop = 0; hop < 6; ++hop) {
        Hop(hop % 2 ? 100 : 600);
        StepSeconds(0.5f);
    }
    ASSERT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{1, 10}));
    MakeEnemy(2, 11, 1, 3);
    MakeEnemy(1, 12, 1, 3);
    StepFrames(2);
    Hop(600);
    StepSeconds(0.5f);
    Hop(100);  // the very next hop: one landing since the first kill
    StepSeconds(0.5f);
    PlayerController::KillEnemy.Unsubscribe(token);
    // The kill comes at contact, before the hop lands. The first kill therefore reports the six
    // earlier landings, and the landing of its own hop is the 1 that the second kill reports.
    EXPECT_EQ(steps, (std::vector<std::int32_t>{6, 1}));
    EXPECT_TRUE(TraceHas("\"steps\":6"));
}

TEST_F(PlayerCombat, KillHealsUpToTheMaximumAndAlwaysReportsIt) {
    std::vector<float> healed;
    auto token = PlayerController::PlusHP.Subscribe([&](float hp, std::int32_t) { healed.push_back(hp); });
    Begin();
    player->CurrentHP = 50;
    player->HPBonus = 5;
    EnemyController* e = MakeEnemy(0, 20, 1);
    e->HPRegen = 20;
    player->OnTriggerEnter(*e->GetComponent<Collider>());
    StepFrames(2);
    ASSERT_EQ(healed.size(), 1u);
    // The listener receives the hit points after healing, not the amount gained.
    EXPECT_NEAR(healed[0], 75, 0.5f);  // 50 + 20 + 5, less a frame of drain

    player->CurrentHP = 100;
    EnemyController* e2 = MakeEnemy(0, 21, 1);
    player->OnTriggerEnter(*e2->GetComponent<Collider>());
    StepFrames(2);
    PlayerController::PlusHP.Unsubscribe(token);
    ASSERT_EQ(healed.size(), 2u);
    // HPBonus is still 5, so the heal would pass 100 without the cap; the event is raised even
    // though there is next to nothing to heal.
    EXPECT_FLOAT_EQ(healed[1], 100);
    EXPECT_EQ(world->taken.back(), "BloodEffect");
}

TEST_F(PlayerCombat, SmashOrImmortalKillsAtOnce) {
    Begin();
    // Setting the flag inside the listener means that it must be read after AttackEnemy is raised:
    // the same blow then kills an enemy with 3 hit points and uses the flag up.
    auto token = PlayerController::AttackEnemy.Subscribe([this] { player->IsSmash = true; });
    EnemyController* e = MakeEnemy(0, 20, 3);
    player->OnTriggerEnter(*e->GetComponent<Collider>());
    StepFrames(2);
    PlayerController::AttackEnemy.Unsubscribe(token);
    EXPECT_TRUE(e->IsDie);
    EXPECT_FALSE(player->IsSmash);

    player->IsImmortal = true;
    EnemyController* e2 = MakeEnemy(0, 21, 5);
    player->OnTriggerEnter(*e2->GetComponent<Collider>());
    StepFrames(2);
    EXPECT_TRUE(e2->IsDie);
    EXPECT_FALSE(player->IsPushBack);
}

TEST_F(PlayerCombat, CoinPaysMultiCoinAndGoesBackToThePool) {
    Begin();
    player->MultiCoin = 3;
    Collider& coin = Touching("Gold", "Coin");
    // Taken before the contact, because the coin is back in the pool and inactive afterwards; the
    // effect is expected half a unit above this spot.
    const Vec3 at = coin.gameObject()->transform.position();
    player->OnTriggerEnter(coin);
    EXPECT_EQ(coins->Coins(), 3);
    EXPECT_EQ(world->returned, 1);
    EXPECT_FALSE(coin.gameObject()->activeSelf());
    ASSERT_EQ(world->taken.back(), "CoinEffect");
    EXPECT_FLOAT_EQ(world->takenObjects.back()->transform.position().y, at.y + 0.5f);
    EXPECT_EQ(sound.Count(SoundRole::Coin), 1);
}

TEST_F(PlayerCombat, TrapCostsAShieldOrOpensTheOffer) {
    Begin();
    player->ShieldNumber = 2;
    Collider& trap = Touching("Hazard", "Lance");
    player->OnTriggerEnter(trap);
    EXPECT_EQ(player->ShieldNumber, 1);
    ASSERT_EQ(world->taken.back(), "ShieldActiveEfx");
    EXPECT_FLOAT_EQ(world->takenObjects.back()->transform.position().y, player->transform().position().y + 1);
    EXPECT_EQ(world->gameOverCalls, 0);

    player->IsImmortal = true;
    player->OnTriggerEnter(trap);
    // Immortality is checked ahead of the shield, so the trap does not use up the one that is
    // left.
    EXPECT_EQ(player->ShieldNumber, 1);
    EXPECT_EQ(world->gameOverCalls, 0);
    player->IsImmortal = false;

    player->ShieldNumber = 0;
    player->CurrentHP = 30;
    player->OnTriggerEnter(trap);
    EXPECT_EQ(world->gameOverCalls, 1);
    EXPECT_FLOAT_EQ(player->CurrentHP, 100);
    EXPECT_FALSE(player->IsDead());  // alive: the offer opens with the character healed
    EXPECT_EQ(deaths, 0);
}

TEST_F(PlayerCombat, ContactsOutsidePlayDoNothing) {
    Begin();
    gm().SetGameState(GameState::Prepare);  // outside play
    player->OnTriggerEnter(Touching("Gold", "Coin"));
    player->OnTriggerEnter(Touching("Hazard"));
    EXPECT_EQ(coins->Coins(), 0);
    EXPECT_EQ(world->gameOverCalls, 0);
}

TEST_F(PlayerCombat, ProjectileWoundsUnlessShieldedOrReflected) {
    int arrivals = 0;
    auto token = PlayerController::BeAttack.Subscribe([&] { ++arrivals; });
    Begin();
    Collider& stray = Thrown(false);
    player->OnTriggerEnter(stray);  // aimed at enemies: passes through
    StepFrames(1);
    EXPECT_EQ(arrivals, 0);

    Collider& arrow = Thrown(true);
    // Reflection and the shield each absorb one arrow and are spent by it. With both gone, the
    // third arrow kills.
    player->ISReflect = true;
    player->OnTriggerEnter(arrow);
    StepFrames(1);
    EXPECT_FALSE(player->ISReflect);
    EXPECT_EQ(deaths, 0);

    player->ShieldNumber = 1;
    player->OnTriggerEnter(arrow);
    StepFrames(1);
    EXPECT_EQ(player->ShieldNumber, 0);
    EXPECT_EQ(deaths, 0);

    player->OnTriggerEnter(arrow);
    StepFrames(1);
    PlayerController::BeAttack.Unsubscribe(token);
    // The three arrows aimed at the character all count, blocked or not; the stray one does not.
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(TraceHas("\"cause\":\"projectile\""));
}

TEST_F(PlayerCombat, PowerUpContactIsReported) {
    std::vector<PowerUp> collected;
    auto token = PlayerController::CollectItem.Subscribe([&](PowerUp p) { collected.push_back(p); });
    Begin();
    Collider& item = Touching("PowerUp", "ShieldPower");
    // The listener is expected to receive the power-up type held by this component.
    item.gameObject()->AddComponent<CollectObjectController>()->typePower = PowerUp::ShieldPower;
    player->OnTriggerEnter(item);
    PlayerController::CollectItem.Unsubscribe(token);
    EXPECT_EQ(collected, (std::vector<PowerUp>{PowerUp::ShieldPower}));
}

TEST_F(PlayerCombat, DeathBanksSavesAndASecondDeathIsIgnored) {
    Begin();
    score->Exp = 40;
    score->HighExp = 90;
    score->HighDistance = 12;
    score->HighStreak = 3;
    player->BestDistance = 20;
    player->Die(DeathCause::Declined);
    player->Die(DeathCause::HitPoints);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(player->CurrentXP, 40);
    // Bests only go up: the score's distance of 12 does not replace 20, while its streak of 3 and
    // XP of 90 are taken over.
    EXPECT_EQ(player->BestDistance, 20);
    EXPECT_EQ(player->BestStreak, 3);
    EXPECT_EQ(player->BestXP, 90);
    EXPECT_FLOAT_EQ(trailRenderer->time, 0);
    ASSERT_EQ(world->taken.back(), "DeadEffect");
    EXPECT_FLOAT_EQ(world->takenObjects.back()->transform.position().y, 0);
    ASSERT_NE(player->BodyPlayer(), nullptr);
    // Dying does not hide the body at once. It disappears only when time moves on after the offer
    // is declined, as checked below.
    EXPECT_TRUE(player->BodyPlayer()->activeSelf());
    gm().Death();  // the offer declined: the clock runs again
    StepSeconds(0.1f);
    EXPECT_FALSE(player->BodyPlayer()->activeSelf());
}

TEST_F(PlayerCombat, DeathWithoutListenersDoesNothing) {
    Begin();
    // Nobody to hear it: the managers that listen are gone, and so is the fixture's counter.
    gm().gameObject()->SetActive(false);
    QuestManager::Instance->gameObject()->SetActive(false);
    PlayerController::PlayerDied.Unsubscribe(diedToken);
    // Die does nothing only when the event has no subscriber at all, so a single listener left
    // over would make the checks below meaningless.
    ASSERT_FALSE(PlayerController::PlayerDied.HasSubscribers());
    player->Die();
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(saves, 0);
}

// The game manager freezes the clock at a death; a watched video unfreezes it with the run in
// play and revives the character: back on its tile with full hit points and its body.
TEST_F(PlayerCombat, WatchedReviveBringsTheCharacterBack) {
    Begin();
    onDied = [] { Time::SetTimeScale(0); };
    PlaceAt(1, 6);
    score->Exp = 30;
    // So little is left that the normal drain uses it up within the next two frames, giving the
    // "hp" cause.
    player->CurrentHP = 0.01f;
    StepFrames(2);
    ASSERT_TRUE(player->IsDead());
    EXPECT_TRUE(TraceHas("\"cause\":\"hp\""));
    StepFrames(5);  // the offer is up
    EXPECT_TRUE(player->IsDead());

    gm().ContinueGame();  // the video was watched to the end
    StepFrames(2);
    EXPECT_FALSE(player->IsDead());
    EXPECT_TRUE(TraceHas("\"event\":\"revive\""));
    StepSeconds(0.2f);
    EXPECT_TRUE(player->BodyPlayer()->activeSelf());
    EXPECT_LT(player->CurrentHP, 100);  // draining again
    // The revive fills the hit points to 100, and a fifth of a second of drain takes less than 2
    // of them.
    EXPECT_GT(player->CurrentHP, 98);
    EXPECT_FLOAT_EQ(player->transform().position().z, 18);

    // Hops again, and the next death banks only what was earned since.
    Hop();
    StepSeconds(0.5f);
    EXPECT_EQ(player->LocalPos[1], 7);
    score->Exp = 45;
    player->Die(DeathCause::Projectile);
    // The first death banked 30, so this one adds the 15 earned since: 30 + 15 = 45. Banking the
    // whole score again would give 75.
    EXPECT_EQ(player->CurrentXP, 45);
    EXPECT_EQ(deaths, 2);
}

TEST_F(PlayerCombat, DeclinedOfferEndsTheRunWithoutRevive) {
    Begin();
    onDied = [] { Time::SetTimeScale(0); };
    player->Die(DeathCause::Pit);
    StepFrames(2);
    gm().SetGameState(GameState::GameOver);  // the game manager's Death: GameOver, then the clock runs again
    // The clock restarts here just as it does after a watched video, so a moving clock alone must
    // not revive the character; the run also has to be in play. That is why GameOver is set first.
    Time::SetTimeScale(1);
    StepFrames(5);
    EXPECT_TRUE(player->IsDead());
    EXPECT_FALSE(TraceHas("\"event\":\"revive\""));
}

}  // namespace
}  // namespace vorna
