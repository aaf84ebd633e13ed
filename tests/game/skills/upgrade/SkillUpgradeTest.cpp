// The skill-upgrade scene: the tree's buttons, buying with coins and skill points, the order of a
// branch, selecting a branch's skill, the saved record, the rewarded rebuild and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CoinManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/scenes/SceneCatalog.h"
#include "game/skills/SkillTreeBook.h"
#include "game/skills/SkillTreeController.h"
#include "game/ui/SkillButtonController.h"
#include "game/ui/SkillUpgradeManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoOverlay.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

SkillData Node(SkillName skill, std::int32_t points, std::int32_t coin, bool pre, std::int32_t value = 1) {
    SkillData d;
    d.skill = skill;
    d.skillPoint = points;
    d.Coin = coin;
    d.preSkill = pre;
    d.skillValue = value;
    d.skillSprite = std::string(SkillNameText(skill)) + "Icon";
    return d;
}

// Branch 0 holds three nodes in a row, each needing the one before; branches 1..4 one or none.
SkillTreeDesign TestTree() {
    SkillTreeDesign t;
    t.character = "Knight";
    t.branches[0] = {Node(SkillName::DarkShuriken, 1, 20, false, 3),
                     Node(SkillName::ThunderStick, 2, 60, true, 4),
                     Node(SkillName::BlazeRocket, 3, 100, true)};
    t.branches[1] = {Node(SkillName::BodyDash, 1, 20, false), Node(SkillName::Strafe, 1, 10, false)};
    t.branches[2] = {Node(SkillName::ZenithPunch, 1, 20, false)};
    t.branches[3] = {Node(SkillName::LightShield, 1, 20, false)};
    return t;
}

class SkillUpgrade : public ShippedSceneFixture {
protected:
    SkillUpgrade() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        SimulatedAdService::Default().autoDelay = -1;  // the test answers the video itself
    }
    // Loads the screen and lets it build its buttons and attach their listeners.
    void Open(std::int32_t coins, std::int32_t points) {
        scene->LoadSceneNow("SkillUpgrade");
        scene->FindObjectOfType<SkillTreeBook>(true)->trees = {TestTree()};
        StepSeconds(0.3f);
        ASSERT_NE(M(), nullptr);
        ASSERT_NE(Tree(), nullptr);
        CoinManager::Instance->AddCoins(coins - CoinManager::Instance->Coins());
        Tree()->SetSkillPoint(points);
        M()->UpdateCoinSkillValue();
    }
    SkillUpgradeManager* M() const { return SkillUpgradeManager::Instance; }
    SkillTreeController* Tree() const { return M() ? M()->skillTreeController.Get() : nullptr; }
    SkillButtonController* Btn(int b, int i) const { return M()->ButtonAt(b, i); }
    // A tap on the tree button, as its own control delivers it.
    void Tap(int b, int i) {
        SkillButtonController* button = Btn(b, i);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Listening());
        button->buttonComponent->Click();
        Step();
    }
    bool Offered() const { return M()->IsShowChoice && M()->yesButton->activeSelf(); }
    std::string PointText() const { return M()->skillPointText->text; }
    std::vector<std::int32_t> Stored(int branch) const {
        const auto data = SaveLoadManager::LoadPlayer("Knight");
        return data ? data->branches[std::size_t(branch)] : std::vector<std::int32_t>{-1};
    }
};

TEST_F(SkillUpgrade, BuildsOneColumnPerBranchAtTheLayoutPositions) {
    Open(0, 0);
    ASSERT_EQ(M()->SkillButtonGroup.size(), 5u);
    const std::size_t sizes[] = {3, 2, 1, 1, 0};
    for (int b = 0; b < 5; ++b) {
        ASSERT_EQ(M()->SkillButtonGroup[std::size_t(b)].size(), sizes[b]) << b;
        for (int i = 0; i < int(sizes[b]); ++i) {
            SkillButtonController* button = Btn(b, i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->ButtonId[0], b);
            EXPECT_EQ(button->ButtonId[1], i);
            EXPECT_EQ(button->gameObject()->transform.localPosition,
                      Vec3(-530.0f + 120 * b, -60.0f - 90 * i, 0));
            EXPECT_EQ(button->gameObject()->parent(), M()->contentScollView.Get());
        }
    }
    // Prices and icons of a node that is not bought; a fresh record owns the first skill of
    // branches 0 and 1, which show no price and carry the selection mark.
    EXPECT_EQ(Btn(0, 1)->skillPointText->text, "2");
    EXPECT_EQ(Btn(0, 1)->coinText->text, "60");
    EXPECT_EQ(Btn(0, 1)->skillImg->sprite, "ThunderStickIcon");
    EXPECT_TRUE(Btn(0, 1)->skillPointText->gameObject()->activeSelf());
    EXPECT_FALSE(Btn(0, 0)->coinText->gameObject()->activeSelf());
    EXPECT_TRUE(Btn(0, 0)->highlightImg->gameObject()->activeSelf());
    EXPECT_FALSE(Btn(0, 1)->highlightImg->gameObject()->activeSelf());
    // Connectors: none for a node without prerequisite, the highlight colour after a bought node.
    EXPECT_FALSE(Btn(0, 0)->rootImg->gameObject()->activeSelf());
    EXPECT_EQ(Btn(0, 1)->rootImg->color, Btn(0, 1)->highlightImg->color);
    EXPECT_NE(Btn(0, 2)->rootImg->color, Btn(0, 2)->highlightImg->color);
    EXPECT_EQ(Stored(0), (std::vector<std::int32_t>{2, 0, 0}));
}

TEST_F(SkillUpgrade, BuyingPaysCoinsAndPointsAndSelectsTheNode) {
    Open(100, 3);
    EXPECT_EQ(PointText(), "Skill points:3");
    Tap(0, 1);
    StepSeconds(0.5f);
    ASSERT_TRUE(Offered());
    M()->UpgradeSkill();

    const auto& branch = Tree()->Branch(0);
    EXPECT_TRUE(branch[1].isUnlock);
    EXPECT_TRUE(branch[1].isSelected);
    EXPECT_FALSE(branch[0].isSelected);
    EXPECT_EQ(CoinManager::Instance->Coins(), 40);
    EXPECT_EQ(M()->coinText->text, "40");
    EXPECT_EQ(PointText(), "Skill points:1");
    EXPECT_EQ(Btn(0, 1)->skillImg->color, Color::White());
    EXPECT_FALSE(Btn(0, 1)->coinText->gameObject()->activeSelf());
    EXPECT_TRUE(Btn(0, 1)->highlightImg->gameObject()->activeSelf());
    EXPECT_FALSE(Btn(0, 0)->highlightImg->gameObject()->activeSelf());
    EXPECT_EQ(Btn(0, 2)->rootImg->color, Btn(0, 2)->highlightImg->color);

    // Saved at once: bought and selected, the first node bought only, the points left.
    EXPECT_EQ(Stored(0), (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_EQ(SaveLoadManager::LoadPlayer("Knight")->skillPoint, 1);

    // The board stays offered; a second confirm charges nothing.
    M()->UpgradeSkill();
    EXPECT_EQ(CoinManager::Instance->Coins(), 40);
    EXPECT_EQ(PointText(), "Skill points:1");
}

struct ShortCase {
    const char* name;
    std::int32_t coins, points;
    int branch, node;
    bool coinFlash, pointFlash;
};

TEST_F(SkillUpgrade, AMissingPriceFlashesItsCounterAndBuysNothing) {
    const ShortCase cases[] = {
        {"short of coins", 59, 5, 0, 1, true, false},
        {"short of points", 100, 1, 0, 1, false, true},
        // Coins are checked first, even when the prerequisite is missing as well.
        {"short of coins, no prerequisite", 10, 0, 0, 2, true, false},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.coins, c.points);
        const Color coinNormal = M()->coinText->color, pointNormal = M()->skillPointText->color;
        const float size = M()->coinText->fontSize;
        Tap(c.branch, c.node);
        StepSeconds(0.15f);
        EXPECT_EQ(M()->coinText->color != coinNormal, c.coinFlash);
        EXPECT_EQ(M()->skillPointText->color != pointNormal, c.pointFlash);
        if (c.coinFlash) {
            EXPECT_EQ(M()->coinText->fontSize, size + 2);
        }
        EXPECT_FALSE(Offered());
        EXPECT_FALSE(Log::Contains("preeskill"));
        // Beside the flash, a sentence says why.
        EXPECT_NE(M()->noteText->text.find(c.coinFlash ? "Not enough coins" : "Not enough skill points"),
                  std::string::npos)
            << M()->noteText->text;
        M()->UpgradeSkill();  // nothing is on offer
        EXPECT_FALSE(Tree()->Branch(c.branch)[std::size_t(c.node)].isUnlock);
        EXPECT_EQ(CoinManager::Instance->Coins(), c.coins);
        // Five flashes in about a second, then the normal look.
        StepSeconds(1.5f);
        EXPECT_EQ(M()->coinText->color, coinNormal);
        EXPECT_EQ(M()->skillPointText->color, pointNormal);
        EXPECT_EQ(M()->coinText->fontSize, size);
    }
}

TEST_F(SkillUpgrade, ABranchUnlocksInOrder) {
    Open(500, 10);
    // The third node needs the second: only the log line.
    Tap(0, 2);
    StepSeconds(0.2f);
    EXPECT_TRUE(Log::Contains("preeskill"));
    EXPECT_FALSE(Offered());
    EXPECT_NE(M()->noteText->text.find("buy the skill above it"), std::string::npos) << M()->noteText->text;
    EXPECT_EQ(CoinManager::Instance->Coins(), 500);

    Tap(0, 1);
    M()->UpgradeSkill();
    Tap(0, 2);
    ASSERT_TRUE(Offered());
    M()->UpgradeSkill();
    EXPECT_TRUE(Tree()->Branch(0)[2].isUnlock);
    EXPECT_EQ(CoinManager::Instance->Coins(), 500 - 60 - 100);
    EXPECT_EQ(PointText(), "Skill points:5");
    EXPECT_EQ(Stored(0), (std::vector<std::int32_t>{1, 1, 2}));

    // A node without prerequisite can be bought out of order.
    Tap(1, 1);
    ASSERT_TRUE(Offered());
}

TEST_F(SkillUpgrade, TappingABoughtNodeSelectsItAndSaves) {
    Open(100, 3);
    Tap(0, 1);
    M()->UpgradeSkill();
    ASSERT_EQ(Stored(0), (std::vector<std::int32_t>{1, 2, 0}));

    Tap(0, 0);
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(Tree()->Branch(0)[0].isSelected);
    EXPECT_FALSE(Tree()->Branch(0)[1].isSelected);
    EXPECT_TRUE(Btn(0, 0)->highlightImg->gameObject()->activeSelf());
    EXPECT_FALSE(Btn(0, 1)->highlightImg->gameObject()->activeSelf());
    EXPECT_EQ(Stored(0), (std::vector<std::int32_t>{2, 1, 0}));
    // Other branches keep their own selection.
    EXPECT_EQ(Stored(1), (std::vector<std::int32_t>{2, 0}));
    // A tap moves the hold colour: the earlier button gets its own colour back.
    EXPECT_EQ(Btn(0, 1)->buttonImg->color, Btn(0, 1)->originalColorBtn);
    EXPECT_EQ(Btn(0, 0)->buttonImg->color, Btn(0, 0)->holdColorBtn);

    // The screen's record is what the main scene's tree loads next time.
    scene->LoadSceneNow("SkillUpgrade");
    scene->FindObjectOfType<SkillTreeBook>(true)->trees = {TestTree()};
    StepSeconds(0.3f);
    EXPECT_TRUE(Tree()->Branch(0)[1].isUnlock);
    EXPECT_TRUE(Tree()->Branch(0)[0].isSelected);
    EXPECT_EQ(Tree()->SkillPoint(), 1);
}

TEST_F(SkillUpgrade, TheDescriptionIsTypedWordByWordWithTheValue) {
    Open(0, 0);
    M()->skillDescribe = {{SkillName::DarkShuriken, "Deals * damage  to * foes."}};
    EXPECT_EQ(M()->SetStringText(Tree()->Branch(0)[0]),
              (std::vector<std::string>{"Deals", "3", "damage", "", "to", "3", "foes."}));
    EXPECT_EQ(M()->SkillHeader->text, "DarkShuriken");
    EXPECT_TRUE(M()->SetStringText(Tree()->Branch(0)[1]).empty());

    Tap(0, 0);
    StepSeconds(0.1f);
    const std::string partial = M()->detailSkillText->text;
    EXPECT_FALSE(partial.empty());
    EXPECT_LT(partial.size(), std::string("Deals 3 damage  to 3 foes. ").size());
    StepSeconds(1);
    EXPECT_EQ(M()->detailSkillText->text, "Deals 3 damage  to 3 foes. ");
    // The same button again types from the start, and keeps its hold colour.
    Tap(0, 0);
    EXPECT_EQ(Btn(0, 0)->buttonImg->color, Btn(0, 0)->holdColorBtn);
    StepSeconds(0.1f);
    EXPECT_LT(M()->detailSkillText->text.size(), partial.size() + 4);
    StepSeconds(1);
    EXPECT_EQ(M()->detailSkillText->text, "Deals 3 damage  to 3 foes. ");
}

TEST_F(SkillUpgrade, EverySkillHasADescriptionWhoseValueIsFilledIn) {
    Open(0, 0);
    for (int k = 0; k < kSkillNameCount; ++k) {
        SkillData node;
        node.skill = static_cast<SkillName>(k);
        node.skillValue = 7;
        const auto words = M()->SetStringText(node);
        SCOPED_TRACE(std::string(SkillNameText(node.skill)));
        EXPECT_FALSE(words.empty());
        for (const std::string& w : words) EXPECT_EQ(w.find('*'), std::string::npos) << w;
    }
}

TEST_F(SkillUpgrade, TheChoiceBoardSlidesInAndOut) {
    Open(100, 3);
    RectTransform* board = M()->choiceBoard->GetComponent<RectTransform>();
    const float rest = board->anchoredPosition.x;
    Tap(0, 1);
    StepSeconds(4);
    EXPECT_FLOAT_EQ(board->anchoredPosition.x, rest - board->sizeDelta.x);
    M()->CloseChoiceBoard();
    EXPECT_FALSE(M()->yesButton->activeSelf());
    StepSeconds(4);
    EXPECT_FLOAT_EQ(board->anchoredPosition.x, rest);
}

TEST_F(SkillUpgrade, AWatchedVideoRebuildsTheButtons) {
    Open(100, 3);
    SkillButtonController* old = Btn(0, 1);
    M()->VideoSkills();
    EXPECT_EQ(AndroidAdBridge::ShiPin_Id, 3);
    EXPECT_TRUE(Log::Contains("观看视频3"));
    // A closed video changes nothing.
    SimulatedAdService::Default().Close();
    EXPECT_EQ(Btn(0, 1), old);

    M()->VideoSkills();
    SimulatedAdService::Default().Watch();
    Step();
    EXPECT_NE(M()->noteText->text.find("Thanks for watching"), std::string::npos) << "the reward is shown";
    ASSERT_EQ(M()->SkillButtonGroup.size(), 5u);
    for (int b = 0; b < 5; ++b)
        for (int i = 0; i < int(M()->SkillButtonGroup[std::size_t(b)].size()); ++i) {
            ASSERT_NE(Btn(b, i), nullptr);
            EXPECT_EQ(Btn(b, i)->ButtonId[0], b);
            EXPECT_EQ(Btn(b, i)->ButtonId[1], i);
            EXPECT_TRUE(Btn(b, i)->gameObject()->activeInHierarchy());
        }
    // Only the rebuilt buttons stand in the tree.
    std::vector<SkillButtonController*> shown;
    M()->contentScollView->GetComponentsInChildren<SkillButtonController>(shown);
    EXPECT_EQ(shown.size(), 7u);
    StepSeconds(0.3f);
    Tap(0, 1);
    EXPECT_EQ(M()->currentBranch, (std::array<std::int32_t, 2>{0, 1}));
    EXPECT_TRUE(Offered());
}

// The video button plays the rewarded-video overlay over this screen: closed, nothing changes;
// watched to the end, the buttons are built again.
TEST_F(SkillUpgrade, TheVideoButtonPlaysTheOverlayOverThisScreen) {
    Open(100, 3);
    VideoOverlay* video = VideoOverlay::Instance;
    ASSERT_NE(video, nullptr);
    SkillButtonController* old = Btn(0, 1);
    Find("VideoButton")->GetComponent<Button>()->Click();
    ASSERT_TRUE(video->Playing());
    EXPECT_EQ(video->id(), 3);
    EXPECT_TRUE(video->panel->activeInHierarchy());
    video->closeBtn->Click();
    StepSeconds(video->videoLength + 0.5f);
    EXPECT_FALSE(video->Playing());
    EXPECT_EQ(Btn(0, 1), old) << "a closed video rebuilds nothing";

    Find("VideoButton")->GetComponent<Button>()->Click();
    StepSeconds(video->videoLength + 0.5f);
    EXPECT_FALSE(video->Playing());
    EXPECT_TRUE(video->Finished());
    EXPECT_NE(Btn(0, 1), old);
    ASSERT_EQ(M()->SkillButtonGroup.size(), 5u);
}

// The back key: the buy board first, a video over the screen, then the way back to the start
// screen; none of these presses is sent on to the device (it would put the game in the background).
TEST_F(SkillUpgrade, TheBackKeyStepsBackAndIsNotSentOnToTheDevice) {
    Open(100, 3);
    auto& calls = SimulatedAdService::Default().calls;
    auto back = [&] {
        calls.clear();
        Input::Pending().PressKey(Key::Back);
        Step();
        for (const auto& c : calls) EXPECT_NE(c.method, "OutGame");
    };
    Tap(0, 1);
    ASSERT_TRUE(Offered());
    back();
    EXPECT_FALSE(M()->IsShowChoice);

    VideoOverlay* video = VideoOverlay::Instance;
    Find("VideoButton")->GetComponent<Button>()->Click();
    ASSERT_TRUE(video->Playing());
    back();
    EXPECT_FALSE(video->Playing());
    ASSERT_NE(M(), nullptr) << "the key that closed the video stays on this screen";

    back();
    StepFrames(2);
    EXPECT_EQ(M(), nullptr);
    EXPECT_NE(GameManager::Instance, nullptr);
}

TEST_F(SkillUpgrade, TheStartScreenLeadsHereAndTheBackButtonToMain) {
    scene->LoadSceneNow("Main");
    StepFrames(2);
    GameObject* upgrade = Find("UpgradeBtn");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->activeInHierarchy());
    upgrade->GetComponent<Button>()->Click();
    StepFrames(2);
    ASSERT_NE(M(), nullptr);
    EXPECT_EQ(GameManager::Instance, nullptr);
    EXPECT_NE(AndroidAdBridge::skillsReward, nullptr);

    Find("BackButton")->GetComponent<Button>()->Click();
    StepFrames(2);
    EXPECT_EQ(M(), nullptr);
    EXPECT_EQ(AndroidAdBridge::skillsReward, nullptr);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_NE(Find("MainCanvas"), nullptr);
}

}  // namespace
}  // namespace vorna
