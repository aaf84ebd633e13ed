// The score and coin keepers.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "game/core/TraceLog.h"
#include "game/player/CoinManager.h"
#include "game/player/ScoreManager.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

// Each test gets its score keeper from Ensure, called after the base SetUp because it needs the
// scene that SetUp provides. The pointer is borrowed: nothing in this fixture deletes it.
class ScoreKeeper : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        score = &ScoreManager::Ensure(*scene);
    }
    ScoreManager* score = nullptr;
};

TEST_F(ScoreKeeper, BestRisesOnlyWhenPassed) {
    // The best is set equal to what the first AddExp reaches, so a total of 10 against a best of
    // 10 must change nothing. One more point makes 11, which raises the best and sets the flag.
    score->HighExp = 10;
    score->AddExp(10);
    EXPECT_EQ(score->HighExp, 10);
    EXPECT_FALSE(score->IsNewHighExp);
    score->AddExp(1);
    EXPECT_EQ(score->HighExp, 11);
    EXPECT_TRUE(score->IsNewHighExp);

    score->AddStreak(1);
    EXPECT_EQ(score->HighStreak, 1);
    EXPECT_TRUE(score->IsNewHighStr);
    score->Streak = 0;  // a broken streak keeps the flag
    EXPECT_TRUE(score->IsNewHighStr);
    score->ResetStreak();
    score->ResetExperience();
    EXPECT_FALSE(score->IsNewHighStr);
    EXPECT_FALSE(score->IsNewHighExp);
    // The resets clear the flags of the run but leave the best itself at 11.
    EXPECT_EQ(score->HighExp, 11);
}

TEST_F(ScoreKeeper, DistanceCanGoBackWhileTheBestStays) {
    std::vector<int> raised;
    // The event is static and the lambda holds a reference to a local vector, so the token must be
    // unsubscribed before the test returns. The vector shows that a step back from 12 to 11 is
    // announced too, not just a rise.
    auto token = ScoreManager::UpdateDistanceEvent.Subscribe([&](std::int32_t d) { raised.push_back(d); });
    score->UpdateDistance(12);
    score->UpdateDistance(11);
    ScoreManager::UpdateDistanceEvent.Unsubscribe(token);
    EXPECT_EQ(score->Distance, 11);
    EXPECT_EQ(score->HighDistance, 12);
    EXPECT_TRUE(score->IsNewHighDis);
    EXPECT_EQ(raised, (std::vector<int>{12, 11}));
    score->ResetDistance();
    EXPECT_EQ(score->Distance, 0);
    EXPECT_FALSE(score->IsNewHighDis);
}

TEST_F(ScoreKeeper, SurvivesASceneLoadAndASecondCopyRemovesItself) {
    Scene::RegisterBuilder("ScoreKeeperTest",
                           [](Scene& s) { s.CreateObject("Other")->AddComponent<ScoreManager>(); });
    score->HighDistance = 9;
    scene->LoadSceneNow("ScoreKeeperTest");
    StepFrames(1);
    // This must stop the test on failure: if the first keeper had not survived the load, the read
    // of score below would go through a dead pointer.
    ASSERT_EQ(ScoreManager::Instance, score);
    EXPECT_EQ(score->HighDistance, 9);
    EXPECT_EQ(scene->Find("Other"), nullptr);
}

class CoinKeeper : public SceneFixture {
protected:
    CoinManager& Make(std::int32_t initial) { return CoinManager::Ensure(*scene, initial); }
};

TEST_F(CoinKeeper, NewInstallationStartsAtTheInitialCoins) {
    std::string trace;
    TraceLog::CaptureInto(&trace);
    CoinManager& coins = Make(25);
    std::vector<int> raised;
    auto token = CoinManager::CoinsUpdated.Subscribe([&](std::int32_t c) { raised.push_back(c); });
    // The initial 25 is not written to the preferences by itself. The first change stores the
    // whole balance, 25 + 5 = 30, and the removal then takes it to 30 - 40 = -10.
    EXPECT_FALSE(Prefs::HasKey("VORNA_COINS"));
    EXPECT_EQ(coins.Coins(), 25);
    coins.AddCoins(5);
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 30);
    coins.RemoveCoins(40);  // callers check first; the balance may go below zero
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), -10);
    CoinManager::CoinsUpdated.Unsubscribe(token);
    TraceLog::CaptureInto(nullptr);
    EXPECT_EQ(raised, (std::vector<int>{30, -10}));
    EXPECT_NE(trace.find("\"balance\":30,\"delta\":5"), std::string::npos);
    EXPECT_NE(trace.find("\"balance\":-10,\"delta\":-40"), std::string::npos);
}

TEST_F(CoinKeeper, StoredBalanceWinsOverTheInitialCoins) {
    Prefs::SetInt("VORNA_COINS", 7);
    CoinManager& coins = Make(25);
    StepFrames(1);
    EXPECT_EQ(coins.Coins(), 7);
    coins.AddCoins(1);
    Prefs::Reload();  // as the next start of the game reads it
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 8);
}

// The trace tells what the balance did: the part of a change held at the limit, and no line at
// all for a change that did not happen.
TEST_F(CoinKeeper, BalanceSaturatesInsteadOfWrapping) {
    std::string trace;
    TraceLog::CaptureInto(&trace);
    // One below the limit, so that of the 5 coins added only 1 fits.
    Prefs::SetInt("VORNA_COINS", INT32_MAX - 1);
    CoinManager& coins = Make(0);
    coins.AddCoins(5);
    EXPECT_EQ(coins.Coins(), INT32_MAX);
    // The closing brace in the searched text pins the delta to exactly 1; without it a delta such
    // as 10 would match as well.
    EXPECT_NE(trace.find("\"balance\":2147483647,\"delta\":1}"), std::string::npos) << trace;
    trace.clear();
    int raised = 0;
    // Subscribed after the first AddCoins, so the count of 2 stands for the call at the limit and
    // the call with zero.
    auto token = CoinManager::CoinsUpdated.Subscribe([&](std::int32_t) { ++raised; });
    coins.AddCoins(5);
    coins.AddCoins(0);
    CoinManager::CoinsUpdated.Unsubscribe(token);
    TraceLog::CaptureInto(nullptr);
    EXPECT_EQ(coins.Coins(), INT32_MAX);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(raised, 2) << "the listeners still hear of every call";
}

}  // namespace
}  // namespace vorna
