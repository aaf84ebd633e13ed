// The skills screen played as a player plays it, on the shipped heroes and trees: fast taps while
// the board slides, BUY and the way out together, videos over an open offer, hero switches
// between visits. After every move the purse, the tree, the buttons and the saved record agree.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CharacterRecord.h"
#include "game/player/CharacterSelection.h"
#include "game/player/CoinManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillTreeController.h"
#include "game/ui/SkillButtonController.h"
#include "game/ui/SkillUpgradeManager.h"
#include "game/ui/VideoOverlay.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

using Owned = std::array<std::vector<int>, kSkillBranchCount>;  // 0 locked, 1 bought, 2 selected

class SkillUpgradePlay : public ShippedSceneFixture {
protected:
    SkillUpgradePlay() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        SimulatedAdService::Default().autoDelay = -1;  // the test answers the video itself
        scene->LoadSceneNow("Main");
        StepFrames(2);
        ASSERT_GE(CharacterSelection::Current().Count(), 2) << "the shipped data has several heroes";
    }
    void TearDown() override {
        CharacterSelection::Current().Select(0);
        ShippedSceneFixture::TearDown();
    }

    SkillUpgradeManager* M() const { return SkillUpgradeManager::Instance; }
    SkillTreeController* Tree() const { return M() ? M()->skillTreeController.Get() : nullptr; }
    std::string Hero() const {
        return CharacterSelection::Current().Name(CharacterSelection::Current().CurrentIndex());
    }
    std::int32_t Coins() const { return CoinManager::Instance->Coins(); }

    // From the start screen to the skills screen of the current hero, buttons listening.
    void OpenFromMain() {
        Find("UpgradeBtn")->GetComponent<Button>()->Click();
        StepSeconds(0.3f);
        ASSERT_NE(M(), nullptr);
        ASSERT_NE(Tree(), nullptr);
    }
    void Back() {
        Find("BackButton")->GetComponent<Button>()->Click();
        StepFrames(2);
        ASSERT_EQ(M(), nullptr);
    }
    // Gives the current hero `points` unspent points, kept in its record as a run would.
    void GivePoints(std::int32_t points) {
        Tree()->SetSkillPoint(points);
        M()->UpdateCoinSkillValue();
        // A tap on an owned node saves the tree as it stands.
        for (int b = 0; b < kSkillBranchCount; ++b)
            for (std::size_t i = 0; i < Tree()->Branch(b).size(); ++i)
                if (Tree()->Branch(b)[i].isUnlock && Tree()->Branch(b)[i].isSelected) {
                    M()->ButtonAt(b, int(i))->buttonComponent->Click();
                    Step();
                    return;
                }
    }
    void Tap(int b, int i) {
        SkillButtonController* button = M()->ButtonAt(b, i);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Listening());
        button->buttonComponent->Click();
        Step();
    }
    bool Buy() {
        GameObject* yes = M()->yesButton.Get();
        if (!yes || !yes->activeInHierarchy()) return false;
        yes->GetComponent<Button>()->Click();
        return true;
    }

    Owned TreeState() const {
        Owned o;
        for (int b = 0; b < kSkillBranchCount; ++b)
            for (const SkillData& n : Tree()->Branch(b))
                o[std::size_t(b)].push_back(n.isUnlock ? (n.isSelected ? 2 : 1) : 0);
        return o;
    }
    // Everything that must hold between any two moves on the screen.
    void ExpectConsistent(const char* move) {
        SCOPED_TRACE(move);
        ASSERT_NE(M(), nullptr);
        SkillTreeController* tree = Tree();
        EXPECT_GE(Coins(), 0);
        EXPECT_GE(tree->SkillPoint(), 0);
        EXPECT_EQ(M()->coinText->text, std::to_string(Coins()));
        EXPECT_EQ(M()->skillPointText->text, "Skill points:" + std::to_string(tree->SkillPoint()));
        for (int b = 0; b < kSkillBranchCount; ++b) {
            const auto& nodes = tree->Branch(b);
            int selected = 0;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const SkillData& n = nodes[i];
                SCOPED_TRACE("branch " + std::to_string(b) + " node " + std::to_string(i));
                if (n.isUnlock && n.isSelected) ++selected;
                EXPECT_FALSE(n.isSelected && !n.isUnlock) << "only an owned skill plays";
                if (n.isUnlock && n.preSkill && i > 0) {
                    EXPECT_TRUE(nodes[i - 1].isUnlock) << "bought before its prerequisite";
                }
                if (SkillButtonController* button = M()->ButtonAt(b, int(i))) {
                    EXPECT_EQ(button->highlightImg->gameObject()->activeSelf(), n.isUnlock && n.isSelected);
                    EXPECT_EQ(button->coinText->gameObject()->activeSelf(), !n.isUnlock);
                    EXPECT_EQ(button->skillImg->color == Color::White(), n.isUnlock);
                }
            }
            EXPECT_LE(selected, 1) << "branch " << b;
        }
        const auto stored = SaveLoadManager::LoadPlayer(Hero());
        ASSERT_TRUE(stored.has_value());
        Owned saved;
        for (int b = 0; b < kSkillBranchCount; ++b) saved[std::size_t(b)] = stored->branches[std::size_t(b)];
        EXPECT_EQ(saved, TreeState()) << "the record differs from the screen";
        EXPECT_EQ(stored->skillPoint, tree->SkillPoint());
    }
    // What the purchases since `before` cost, node by node.
    std::array<std::int32_t, 2> Cost(const Owned& before) const {
        std::array<std::int32_t, 2> cost{0, 0};
        for (int b = 0; b < kSkillBranchCount; ++b)
            for (std::size_t i = 0; i < before[std::size_t(b)].size(); ++i)
                if (before[std::size_t(b)][i] == 0 && Tree()->Branch(b)[i].isUnlock) {
                    cost[0] += Tree()->Branch(b)[i].Coin;
                    cost[1] += Tree()->Branch(b)[i].skillPoint;
                }
        return cost;
    }
};

// Each hero opens its own tree; the coins are one purse, the points belong to the hero; what
// was bought and selected comes back the same after a round through the start screen.
TEST_F(SkillUpgradePlay, EachHeroKeepsItsOwnTreeAndPointsAndSharesTheCoins) {
    CoinManager::Instance->AddCoins(1000 - Coins());
    const int heroes = CharacterSelection::Current().Count();
    std::vector<Owned> bought(static_cast<std::size_t>(heroes));
    for (int h = 0; h < heroes; ++h) {
        // The carousel's arrow, as a player turns it.
        if (h > 0) {
            Find("CharactersBtn")->GetComponent<Button>()->Click();
            Find("NextBtn")->GetComponent<Button>()->Click();
            Find("DoneBtn")->GetComponent<Button>()->Click();
            StepFrames(2);
        }
        ASSERT_EQ(CharacterSelection::Current().CurrentIndex(), h);
        OpenFromMain();
        SCOPED_TRACE(Hero());
        EXPECT_EQ(M()->character->name, Hero());
        for (int b = 0; b < kSkillBranchCount; ++b)
            EXPECT_EQ(M()->SkillButtonGroup[std::size_t(b)].size(), Tree()->Branch(b).size());
        GivePoints(3 + h);
        const std::int32_t coins = Coins();
        // The second node of branch 0 (two points), then the first node of branch 2.
        Tap(0, 1);
        ASSERT_TRUE(Buy());
        Tap(2, 0);
        ASSERT_TRUE(Buy());
        StepSeconds(0.5f);
        const SkillData& second = Tree()->Branch(0)[1];
        EXPECT_EQ(Coins(), coins - second.Coin - Tree()->Branch(2)[0].Coin);
        EXPECT_EQ(Tree()->SkillPoint(), 3 + h - second.skillPoint - Tree()->Branch(2)[0].skillPoint);
        ExpectConsistent("bought two");
        bought[std::size_t(h)] = TreeState();
        Back();
    }
    for (int h = heroes - 1; h >= 0; --h) {
        CharacterSelection::Current().Select(h);
        OpenFromMain();
        SCOPED_TRACE(Hero());
        EXPECT_EQ(TreeState(), bought[std::size_t(h)]);
        ExpectConsistent("reopened");
        Back();
    }
}

// What the run then plays with is what the screen selected, for the hero chosen after the visit.
TEST_F(SkillUpgradePlay, TheRunPlaysTheSkillsSelectedOnTheScreen) {
    CoinManager::Instance->AddCoins(1000 - Coins());
    CharacterSelection::Current().Select(1);
    OpenFromMain();
    GivePoints(5);
    Tap(0, 1);
    ASSERT_TRUE(Buy());
    Tap(2, 0);
    ASSERT_TRUE(Buy());
    Tap(1, 0);  // owned already: the selection stays on it
    const Owned chosen = TreeState();
    std::vector<SkillName> expected;
    for (int b = 0; b < kSkillBranchCount; ++b)
        for (const SkillData& n : Tree()->Branch(b))
            if (n.isSelected) expected.push_back(n.skill);
    Back();

    ASSERT_NE(GameManager::Instance, nullptr);
    GameManager::Instance->StartGame();
    StepSeconds(1);
    SkillTreeController* runTree = nullptr;
    for (const auto& o : scene->Objects())
        if (o && !o->IsDestroyed())
            if (auto* t = o->GetComponent<SkillTreeController>(); t && t->Loaded()) runTree = t;
    ASSERT_NE(runTree, nullptr);
    std::vector<SkillName> played;
    for (const auto& s : runTree->CreatedSkills())
        if (s) played.push_back(s->skillName);
    EXPECT_EQ(played, expected);
}

// A video played over an open offer, watched or closed: the offer still buys its node once,
// and the buttons (rebuilt or not) show it.
TEST_F(SkillUpgradePlay, AnOfferOutlastsAVideoAndBuysOnce) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed");
        CharacterSelection::Current().Select(watched ? 0 : 1);  // a fresh tree each time
        CoinManager::Instance->AddCoins(500 - Coins());
        OpenFromMain();
        GivePoints(4);
        Tap(0, 1);
        ASSERT_TRUE(M()->yesButton->activeInHierarchy());
        VideoOverlay* video = VideoOverlay::Instance;
        Find("VideoButton")->GetComponent<Button>()->Click();
        ASSERT_TRUE(video->Playing());
        if (!watched) video->closeBtn->Click();
        StepSeconds(video->videoLength + 0.5f);
        ASSERT_FALSE(video->Playing());
        const Rect yes = M()->yesButton->GetComponent<RectTransform>()->ScreenRect();
        TapAt({yes.x + yes.w / 2, yes.y + yes.h / 2});
        TapAt({yes.x + yes.w / 2, yes.y + yes.h / 2});
        EXPECT_TRUE(Tree()->Branch(0)[1].isUnlock);
        EXPECT_EQ(Coins(), 500 - Tree()->Branch(0)[1].Coin);
        EXPECT_EQ(Tree()->SkillPoint(), 4 - Tree()->Branch(0)[1].skillPoint);
        ExpectConsistent("bought after the video");
        Back();
    }
}

// The tree scrolls as far as its longest branch reaches and no further: every node of every
// hero can be brought into view, and the last row stops at the bottom of the view.
TEST_F(SkillUpgradePlay, TheTreeScrollsToItsLastRowAndNoFurther) {
    for (int h = 0; h < CharacterSelection::Current().Count(); ++h) {
        CharacterSelection::Current().Select(h);
        OpenFromMain();
        SCOPED_TRACE(Hero());
        const Rect view = M()->SkillTreeBoard->GetComponent<RectTransform>()->ScreenRect();
        auto screenRect = [](SkillButtonController* b) {
            return b->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        };
        SkillButtonController* lowest = nullptr;
        for (const auto& row : M()->SkillButtonGroup)
            if (!row.empty() && (!lowest || screenRect(row.back().Get()).y > screenRect(lowest).y))
                lowest = row.back().Get();
        ASSERT_NE(lowest, nullptr);
        // A finger drags the tree up, from an empty spot of the board, by more than its height.
        const Vec2 from{view.x + 10, view.y + view.h - 10};
        Input::Pending().AddTouch(0, TouchPhase::Began, from);
        Step();
        for (int k = 1; k <= 20; ++k) {
            Input::Pending().AddTouch(0, TouchPhase::Moved, {from.x, from.y - 60.0f * float(k)});
            Step();
        }
        Input::Pending().AddTouch(0, TouchPhase::Ended, {from.x, from.y - 1200});
        Step();
        const Rect last = screenRect(lowest);
        EXPECT_LE(last.y + last.h, view.y + view.h) << "the last row stays out of reach";
        EXPECT_GE(last.y + last.h, view.y + view.h - 60) << "the tree scrolls past its last row";
        Back();
    }
}

// Scrolled down, the first row is hidden above the board: a tap there, over the header, reaches
// no node; a tap on a row in view reaches its node.
TEST_F(SkillUpgradePlay, ATreeButtonScrolledOutOfViewTakesNoTap) {
    bool scrolled = false;
    for (int h = 0; h < CharacterSelection::Current().Count(); ++h) {
        CharacterSelection::Current().Select(h);
        OpenFromMain();
        SCOPED_TRACE(Hero());
        const Rect view = M()->SkillTreeBoard->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 from{view.x + 10, view.y + view.h - 10};
        Input::Pending().AddTouch(0, TouchPhase::Began, from);
        Step();
        Input::Pending().AddTouch(0, TouchPhase::Moved, {from.x, from.y - 400});
        Step();
        Input::Pending().AddTouch(0, TouchPhase::Ended, {from.x, from.y - 400});
        Step();
        const Rect first = M()->ButtonAt(1, 0)->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        if (first.y >= view.y) {  // this tree fits the board
            Back();
            continue;
        }
        scrolled = true;
        const std::string header = M()->SkillHeader->text;
        const Owned owned = TreeState();
        TapAt({first.x + first.w / 2, first.y + 4});  // the button's hidden top, above the board
        StepSeconds(0.2f);
        EXPECT_EQ(M()->SkillHeader->text, header);
        EXPECT_EQ(TreeState(), owned) << "a hidden node was selected";
        const Rect second = M()->ButtonAt(1, 1)->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        TapAt({second.x + second.w / 2, second.y + second.h / 2});
        EXPECT_EQ(M()->currentBranch, (std::array<std::int32_t, 2>{1, 1}));
        Back();
    }
    EXPECT_TRUE(scrolled) << "a shipped tree is longer than the board";
}

// A seeded random player's fingers on the screen: node taps at any pace, drags of the tree, BUY,
// NO, the back key, videos watched or closed, leaving and coming back, another hero between visits.
TEST_F(SkillUpgradePlay, RandomTapsKeepThePurseTheTreeAndTheRecordInStep) {
    Random rng;
    rng.Seed(20261224);
    CoinManager::Instance->AddCoins(900 - Coins());
    OpenFromMain();
    GivePoints(12);
    VideoOverlay* video = nullptr;
    for (int move = 0; move < 1500; ++move) {
        if (!M()) {
            if (rng.Range(0, 3) == 0)
                CharacterSelection::Current().Select(rng.Range(0, CharacterSelection::Current().Count()));
            OpenFromMain();
            if (rng.Range(0, 2) == 0) GivePoints(Tree()->SkillPoint() + rng.Range(0, 4));
        }
        const Owned before = TreeState();
        const std::int32_t coins = Coins(), points = Tree()->SkillPoint();
        const int kind = rng.Range(0, 100);
        std::string name;
        video = VideoOverlay::Instance;
        // A finger on the middle of a control, as drawn: hidden or scrolled away, it hits what is there.
        auto touch = [&](GameObject* o) {
            if (!o || !o->activeInHierarchy()) return Step();
            const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
            TapAt({r.x + r.w / 2, r.y + r.h / 2});
        };
        if (kind < 45) {
            const int b = rng.Range(0, kSkillBranchCount);
            const int n = int(Tree()->Branch(b).size());
            if (n == 0) continue;
            const int i = rng.Range(0, n);
            name = "tap " + std::to_string(b) + "," + std::to_string(i);
            if (SkillButtonController* button = M()->ButtonAt(b, i)) touch(button->gameObject());
        } else if (kind < 50) {
            name = "drag";
            const Rect view = M()->SkillTreeBoard->GetComponent<RectTransform>()->ScreenRect();
            const Vec2 from{view.x + 8, view.y + view.h / 2};
            const float dy = rng.Range(-300.0f, 300.0f);
            Input::Pending().AddTouch(0, TouchPhase::Began, from);
            Step();
            Input::Pending().AddTouch(0, TouchPhase::Moved, {from.x, from.y + dy});
            Step();
            Input::Pending().AddTouch(0, TouchPhase::Ended, {from.x, from.y + dy});
        } else if (kind < 70) {
            name = "buy";
            touch(M()->yesButton.Get());
            if (rng.Range(0, 3) == 0 && M()) touch(M()->yesButton.Get());  // a double tap
        } else if (kind < 76) {
            name = "no";
            touch(Find("CloseChoiceButton"));
        } else if (kind < 80) {
            name = "back key";
            Input::Pending().PressKey(Key::Back);
        } else if (kind < 86) {
            name = "video";
            touch(Find("VideoButton"));
        } else if (kind < 90) {
            name = "close video";
            if (video && video->Playing()) touch(video->closeBtn->gameObject());
        } else if (kind < 93) {
            name = "back";
            touch(Find("BackButton"));
        } else {
            name = "wait";
        }
        const int frames = rng.Range(0, 4) == 0 ? rng.Range(1, 40) : 1;
        StepFrames(frames);
        name += " (move " + std::to_string(move) + ")";
        if (!M()) continue;
        ExpectConsistent(name.c_str());
        // A rebuilt tree keeps what it owned; what is new was paid for exactly.
        const auto cost = Cost(before);
        EXPECT_EQ(coins - Coins(), cost[0]) << name;
        EXPECT_EQ(points - Tree()->SkillPoint(), cost[1]) << name;
        const Owned after = TreeState();
        for (int b = 0; b < kSkillBranchCount; ++b)
            for (std::size_t i = 0; i < before[std::size_t(b)].size(); ++i)
                if (before[std::size_t(b)][i] > 0) {
                    ASSERT_GT(after[std::size_t(b)][i], 0) << name << " lost a skill";
                }
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace vorna
