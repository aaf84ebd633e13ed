/*
 * Follows a run through the game manager's states on the shipped scene: waiting, playing, the
 * revive offer, the end and the restart. The fixture subscribes to the static GameStateChanged
 * event before a scene is built and records what it raises. Tests call the manager or raise
 * PlayerDied, then compare the record with the clock's scale, whether fuhuo is active, and the
 * static GameCount and isRestart, which outlive a scene.
 */
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

using Change = std::pair<GameState, GameState>;

class GameManagerFlow : public ShippedSceneFixture {
protected:
    GameManagerFlow() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        // Subscribing before Build means that changes raised during start-up are recorded as well.
        token = GameManager::GameStateChanged.Subscribe([this](GameState n, GameState o) {
            changes.push_back({n, o});
        });
    }
    void TearDown() override {
        // The event is static and the handler captures this fixture, so a handler left behind
        // would write into a destroyed object during the next test.
        GameManager::GameStateChanged.Unsubscribe(token);
        ShippedSceneFixture::TearDown();
    }
    /// The scene built, with the drain off: the character lives as long as a test runs.
    void Build() {
        LoadMain();
        NoDrain();
    }
    // Each pair holds the new state first and the old one second.
    std::vector<Change> changes;
    EventToken token = 0;
};

TEST_F(GameManagerFlow, FreshSceneWaitsInPrepareAndStartRaisesOneEvent) {
    Build();
    StepFrames(5);
    EXPECT_EQ(gm().GameState(), GameState::Prepare);
    EXPECT_TRUE(changes.empty());

    gm().StartGame();
    // Starting again, or setting the state already held, must raise nothing, so the record stays
    // at one entry.
    gm().StartGame();
    gm().SetGameState(GameState::Playing);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], Change(GameState::Playing, GameState::Prepare));
}

TEST_F(GameManagerFlow, DeathEndsTheRunOnceWhetherOrNotTheOfferWasShown) {
    for (bool offerShown : {false, true}) {
        SCOPED_TRACE(offerShown ? "after the offer" : "without the offer");
        changes.clear();
        // The counter is static and survives the rebuild; without this the second pass would end
        // at 2 instead of 1.
        GameManager::GameCount = 0;
        Build();
        gm().StartGame();
        // Drops the change to Playing, leaving only what follows to be counted.
        changes.clear();
        if (offerShown) {
            // Opening the offer stops the clock but leaves the state at Playing; the one change
            // recorded below comes from Death, which must also set the clock going again.
            gm().GameOver();
            EXPECT_EQ(Time::timeScale(), 0.0f);
            EXPECT_TRUE(gm().fuhuo->activeSelf());
        }
        gm().Death();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0], Change(GameState::GameOver, GameState::Playing));
        EXPECT_EQ(GameManager::GameCount, 1);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(gm().fuhuo->activeSelf());
    }
}

TEST_F(GameManagerFlow, ContinueAfterTheOfferRestoresTheClock) {
    Build();
    gm().StartGame();
    PlayerController::PlayerDied.Raise();  // the player's death opens the offer
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(gm().fuhuo->activeSelf());
    gm().ContinueGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm().fuhuo->activeSelf());
    EXPECT_EQ(gm().GameState(), GameState::Playing);
    // A continued run has not ended, so it is not counted.
    EXPECT_EQ(GameManager::GameCount, 0);
}

TEST_F(GameManagerFlow, StateChangesAreTraced) {
    std::string lines;
    TraceLog::CaptureInto(&lines);
    Build();
    gm().StartGame();
    gm().StartGame();
    TraceLog::CaptureInto(nullptr);
    int states = 0;
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        // Handles a last line without a newline: end becomes the size, start then moves past it
        // and the loop finishes. Every traced line must be valid JSON, or parse throws.
        if (end == std::string::npos) end = lines.size();
        auto j = nlohmann::json::parse(lines.substr(start, end - start));
        if (j["event"] == "state") {
            ++states;
            EXPECT_EQ(j["new"], "Playing");
            EXPECT_EQ(j["old"], "Prepare");
        }
        start = end + 1;
    }
    EXPECT_EQ(states, 1);
}

TEST_F(GameManagerFlow, RestartReloadsTheSceneStraightIntoPlaying) {
    Build();
    GameManager* first = GameManager::Instance;
    // The Ref turns false once the manager is destroyed, which the raw pointer cannot show.
    Ref<GameManager> firstRef = first;
    first->StartGame();
    first->Death();
    ASSERT_EQ(GameManager::GameCount, 1);
    changes.clear();

    // The reload waits 0.2 s: after 0.1 s the old manager must still live, and after 0.3 s in all
    // it must be gone. isRestart is static, so it carries the request over to the new manager, and
    // it is down again once that one has started.
    first->RestartGame(0.2f);
    EXPECT_TRUE(GameManager::isRestart);
    StepSeconds(0.1f);
    EXPECT_TRUE(firstRef);  // still waiting
    StepSeconds(0.2f);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_FALSE(firstRef);
    Step();  // the new manager's start-up
    EXPECT_EQ(GameManager::Instance->GameState(), GameState::Playing);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], Change(GameState::Playing, GameState::Prepare));
    EXPECT_FALSE(GameManager::isRestart);
    EXPECT_EQ(GameManager::GameCount, 1);  // kept across the reload
}

TEST_F(GameManagerFlow, SecondManagerReplacesTheFirst) {
    Build();
    GameManager* first = &gm();
    // Taken beforehand, because first can no longer be asked for its object after the second
    // manager has replaced it. The replacement happens within AddComponent, with no frame run in
    // between.
    Ref<GameObject> firstObject = first->gameObject();
    GameManager* second = scene->CreateObject("GameManager2")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance, second);
    EXPECT_FALSE(firstObject);
}

TEST_F(GameManagerFlow, StartUpLaysTwelveRowsOfTilesOnly) {
    Build();
    int tiles = 0, others = 0;
    // The container holds idle objects too, so only active ones count as laid on the board.
    for (GameObject* o : ObjectPool::Instance->containerObject->children())
        if (o->activeSelf()) (o->name == "SquareGround" ? tiles : others) += 1;
    EXPECT_EQ(tiles, 36);
    EXPECT_EQ(others, 0);
    // RowMap covers fewer rows than the twelve that have tiles: -3 to 6 inclusive is ten.
    ASSERT_EQ(gm().RowMap.size(), 10u);
    EXPECT_EQ(gm().RowMap.front().rowIndex, -3);
    EXPECT_EQ(gm().RowMap.back().rowIndex, 6);
}

}  // namespace
}  // namespace vorna
