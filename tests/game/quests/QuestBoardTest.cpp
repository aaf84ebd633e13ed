/*
 * Drives the quest board through taps, keys and direct calls in the shipped scene, and checks what
 * the screen shows against the state the quest manager keeps. A quest goes from drawn to accepted,
 * then to completed by kills, and is paid out when the board is next opened, which also draws its
 * successor. The fixture's fixed clock makes the remaining time exact, so the tests move it by
 * hand. Load must come first in each test, since the accessors reach into the loaded scene.
 */
#include "QuestFixture.h"

namespace vorna {
namespace {

class QuestBoardTest : public QuestFixture {
protected:
    // Taps the centre of the object's rectangle on the screen: one at x 40 with a width of 100 is
    // tapped at x 90. The assertion returns from this helper only, not from the test that called
    // it.
    void TapOn(GameObject* o) {
        ASSERT_NE(o, nullptr);
        Rect r = o->GetComponent<RectTransform>()->ScreenRect();
        TapAt({r.x + r.w / 2, r.y + r.h / 2});
    }
    void TapOn(const Ref<Button>& b) { TapOn(b->gameObject()); }
};

TEST_F(QuestBoardTest, TheBoardShowsTheQuestAndAcceptingStartsItsTimer) {
    Load();
    ASSERT_TRUE(Shown(ui().questBtn)) << "on the start screen";
    EXPECT_EQ(ui().headQuestBoard->text, "new task\uFF01");
    TapOn(ui().questBtn.Get());
    ASSERT_TRUE(Shown(ui().questBoard));
    EXPECT_EQ(ui().headQuestBoard->text, "new task!");
    EXPECT_EQ(ui().questText->text, "Defeat 10 Melee enemies (0)");
    EXPECT_EQ(ui().questProgressText->text, "0 / 10");
    EXPECT_EQ(ui().questRewardText->text, "Reward: 5 - 29 coins");
    EXPECT_FALSE(Shown(ui().rewardUI));
    ASSERT_TRUE(Shown(ui().acceptQuestBtn));
    EXPECT_EQ(gm().GameState(), GameState::Prepare) << "a tap on the board is no hop and no play";

    TapOn(ui().acceptQuestBtn);
    EXPECT_FALSE(Shown(ui().questBoard));
    EXPECT_TRUE(quests().IsQuestEnable);
    EXPECT_FALSE(quests().IsNewQuest);
    EXPECT_FALSE(Shown(ui().newQuestIcon));
    QuestFileProbe probe;
    ASSERT_FALSE(SaveLoadManager::LoadQuest(probe));
    EXPECT_TRUE(probe.data.isQuestEnable);

    StepSeconds(0.6f);
    EXPECT_EQ(ui().headQuestBoard->text, "the remaining time: 12:0:0");
    // Of the 43200 seconds of the quest, 39909 should remain (11:5:9), so the clock is put 3291
    // seconds past noon. The minutes and seconds are shown without leading zeros.
    clock.nowUnixMillis = kQuestNoon + (12 * 3600 - (11 * 3600 + 5 * 60 + 9)) * 1000LL;
    StepFrames(2);  // the screens read the time the manager kept in the frame before
    EXPECT_EQ(ui().headQuestBoard->text, "the remaining time: 11:5:9");
    // Whole hours, however long the quest lasts.
    EXPECT_EQ(UIManager::QuestTimeText(std::chrono::hours(8760)), "the remaining time: 8760:0:0");
    EXPECT_EQ(
        UIManager::QuestTimeText(std::chrono::hours(30) + std::chrono::minutes(5) + std::chrono::seconds(9)),
        "the remaining time: 30:5:9");

    // Opened again: no accept control, the close control alone in the middle; accepting again
    // only closes the board.
    ui().ShowQuestBoard();
    EXPECT_FALSE(Shown(ui().acceptQuestBtn));
    EXPECT_EQ(ui().declineQuestBtn->GetComponent<RectTransform>()->anchoredPosition.x, 0);
    // Kept to show that a second accept does not restart the timer of a running quest.
    const DateTime drawn = quests().timeStart;
    ui().AcceptQuest();
    EXPECT_FALSE(Shown(ui().questBoard));
    EXPECT_TRUE(quests().IsQuestEnable);
    EXPECT_EQ(quests().timeStart, drawn);
}

TEST_F(QuestBoardTest, KeysAcceptAndCloseTheBoard) {
    Load();
    ui().ShowQuestBoard();
    Input::Pending().PressKey(Key::Back);
    // The key is only queued until a frame runs, so the step has to come before the checks.
    Step();
    EXPECT_FALSE(Shown(ui().questBoard));
    EXPECT_FALSE(quests().IsQuestEnable);
    ui().ShowQuestBoard();
    Input::Pending().PressKey(Key::Confirm);
    Step();
    EXPECT_FALSE(Shown(ui().questBoard));
    EXPECT_TRUE(quests().IsQuestEnable);
    EXPECT_EQ(gm().GameState(), GameState::Prepare) << "the key went to the board, not to the play control";
}

TEST_F(QuestBoardTest, ClaimingACompletedQuestPaysOnceAndDrawsTheNext) {
    Load({QuestTemplate<KillQuestController>("KillQuest", [](auto& q) { q.startValue = 2; })});
    AcceptAndPlay();
    // A failed assertion inside AcceptAndPlay ends only that helper, so the test has to leave by
    // itself.
    if (HasFatalFailure()) return;
    PlayerController::KillEnemy.Raise(TypeEnemy::Melee, 10, 1);
    PlayerController::KillEnemy.Raise(TypeEnemy::Melee, 10, 1);
    ASSERT_TRUE(quests().IsQuestComplete);

    ui().ShowGameOverUI();
    EXPECT_TRUE(Shown(ui().questBtn)) << "on the game-over screen";
    EXPECT_TRUE(Shown(ui().completeQuestIcon));
    // Read before the board opens, because opening it is what pays the reward.
    const std::int32_t before = CoinManager::Instance->Coins();
    ui().ShowQuestBoard();
    ASSERT_TRUE(Shown(ui().rewardUI));
    const std::int32_t paid = CoinManager::Instance->Coins() - before;
    // The bounds 5 to 29 are those the board promises in its reward text.
    EXPECT_GE(paid, 5);
    EXPECT_LT(paid, 30);
    EXPECT_EQ(ui().rewardText->text, "+" + std::to_string(paid) + " coins!");
    EXPECT_TRUE(quests().IsNewQuest);
    EXPECT_FALSE(quests().IsQuestComplete);
    EXPECT_TRUE(Shown(ui().acceptQuestBtn));
    EXPECT_TRUE(Shown(ui().newQuestIcon));
    EXPECT_EQ(quests().CurrentTarget(), 7) << "five more than the first quest of the kind";
    EXPECT_NE(trace.find("\"action\":\"reward\""), std::string::npos);

    StepSeconds(3);
    ui().HideQuestBoard();
    ui().ShowQuestBoard();
    EXPECT_EQ(CoinManager::Instance->Coins() - before, paid) << "paid once";
    EXPECT_FALSE(Shown(ui().rewardUI));
}

}  // namespace
}  // namespace vorna
