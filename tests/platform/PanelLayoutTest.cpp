// The screens and panels of the main scene laid out by the front end's own text layout, with the
// longest texts they show, at the sizes of the phones and tablets the game runs on: no text runs
// into another or spills out of the button or card it sits on, and every control is on screen,
// big enough for a finger and clear of the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MainScreens.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace vorna {
namespace {

// The widget a text is drawn on: its nearest ancestor that draws a backing.
const GameObject* Backing(const Text& t) {
    for (const GameObject* o = t.gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Button>() || o->GetComponent<Panel>()) return o;
    return nullptr;
}

std::string PathOf(const GameObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = "/" + o->name + path;
    return path;
}

// Shown controls a finger can press, without the ones inside another control.
void CollectShownButtons(GameObject* o, std::vector<Button*>& out) {
    if (!o->activeInHierarchy()) return;
    if (Button* b = o->GetComponent<Button>(); b && b->enabled() && b->interactable) {
        out.push_back(b);
        return;
    }
    for (GameObject* c : o->children()) CollectShownButtons(c, out);
}

// Shown backings (cards, pills, marks) under `o`.
void CollectShownPanels(GameObject* o, std::vector<const Panel*>& out) {
    if (!o->activeInHierarchy()) return;
    if (const Panel* p = o->GetComponent<Panel>(); p && p->enabled() && p->color.a > 0.05f) out.push_back(p);
    for (GameObject* c : o->children()) CollectShownPanels(c, out);
}

class PanelLayout : public MainScreens {
protected:
    /// The smallest side of a control, in reference pixels: 44 points of a 360-point-wide phone.
    static constexpr float kMinTap = 88;
    /// The same for the nodes of a grid laid out tighter than that: 40 points.
    static constexpr float kNodeTap = 80;
    /// The smallest text on a landscape screen, in pixels (its em size).
    static constexpr float kMinWidePx = 14;

    // Every text under `roots` (shown ones only, on one canvas or several) keeps clear of the others
    // and of its backing's edges, and takes no more lines than it took at the reference size (the
    // first checked), on screen `where`.
    void ExpectTidy(const std::string& where, const std::vector<GameObject*>& roots,
                    const std::vector<std::string>& allowedOverlaps = {}) {
        std::vector<Text*> texts;
        for (GameObject* root : roots) CollectShownTexts(root, texts);
        ASSERT_FALSE(texts.empty());
        auto scaleOf = [](const Text* t) {
            return t->gameObject()->GetComponentInParent<Canvas>()->ScaleFactor();
        };
        std::vector<Rect> boxes;
        for (Text* t : texts)
            boxes.push_back(fe().renderer().ui().TextBounds(
                *t, t->gameObject()->GetComponent<RectTransform>()->ScreenRect(), scaleOf(t)));
        constexpr float kSlack = 1;
        const bool landscape = Input::screenWidth() > Input::screenHeight();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Read at arm's length on a desk or a phone turned sideways: nothing under 14 pixels
            // (the play display is laid out with the board, on sizes of its own).
            if (landscape && where != "play") {
                const float px = fe().renderer().ui().TextPixelSize(
                    *texts[i], texts[i]->gameObject()->GetComponent<RectTransform>()->ScreenRect(),
                    scaleOf(texts[i]));
                EXPECT_GE(px, kMinWidePx)
                    << "\"" << texts[i]->text << "\" (" << PathOf(texts[i]->gameObject()) << ") is " << px
                    << " pixels tall";
            }
            const std::string key = where + PathOf(texts[i]->gameObject()) + texts[i]->text;
            const int lines = fe().renderer().ui().TextLines(
                *texts[i], texts[i]->gameObject()->GetComponent<RectTransform>()->ScreenRect(),
                scaleOf(texts[i]));
            const int atReference = referenceLines_.try_emplace(key, lines).first->second;
            EXPECT_LE(lines, atReference)
                << "\"" << texts[i]->text << "\" (" << PathOf(texts[i]->gameObject()) << ") wraps onto "
                << lines << " lines, " << atReference << " at the reference size";
            if (const GameObject* back = Backing(*texts[i])) {
                const Rect r = back->GetComponent<RectTransform>()->ScreenRect();
                const Rect& b = boxes[i];
                EXPECT_TRUE(b.x >= r.x - kSlack && b.y >= r.y - kSlack && b.x + b.w <= r.x + r.w + kSlack &&
                            b.y + b.h <= r.y + r.h + kSlack)
                    << "\"" << texts[i]->text << "\" (" << PathOf(texts[i]->gameObject())
                    << ") spills out of " << back->name << ": text " << b.x << "," << b.y << " " << b.w << "x"
                    << b.h << ", backing " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Rect &a = boxes[i], &b = boxes[j];
                const bool overlap = a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w &&
                                     a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
                const bool allowed = std::find(allowedOverlaps.begin(), allowedOverlaps.end(),
                                               texts[i]->gameObject()->name) != allowedOverlaps.end();
                EXPECT_FALSE(overlap && !allowed)
                    << "\"" << texts[i]->text << "\" (" << PathOf(texts[i]->gameObject()) << ") runs into \""
                    << texts[j]->text << "\" (" << PathOf(texts[j]->gameObject()) << ")";
            }
        }
    }
    std::map<std::string, int> referenceLines_;

    /// ExpectTidy on every screen at every size, the reference size first.
    void ExpectTidyEverywhere();
    /// Every shown control under `roots` is on a screen of `size`, big enough for a finger and
    /// clear of the others.
    void ExpectControlsFit(const std::vector<GameObject*>& roots, Vec2 size,
                           const std::vector<std::string>& smallerNodes = {});
};

constexpr auto& kScreens = MainScreens::kSizes;

void PanelLayout::ExpectTidyEverywhere() {
    for (Vec2 size : kScreens) {
        StepAt(size);
        for (const MainScreen& c : Screens()) {
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ": " + c.name);
            const std::vector<GameObject*> roots = c.open();
            for (GameObject* root : roots) ASSERT_NE(root, nullptr);
            // The title's shadow lies under its name on purpose.
            ExpectTidy(c.name, roots, {"NameShadow"});
            c.close();
        }
    }
}

TEST_F(PanelLayout, NoTextOverlapsOrSpillsOnAnyScreenOrPanel) {
    ExpectTidyEverywhere();
}

TEST_F(PanelLayout, NoTextOverlapsOrSpillsWithTheBiggerTextOfTheAssistOptions) {
    ReloadWithBiggerText();
    ASSERT_TRUE(AssistOptions::Current().biggerText);
    ExpectTidyEverywhere();
}

void PanelLayout::ExpectControlsFit(const std::vector<GameObject*>& roots, Vec2 size,
                                    const std::vector<std::string>& smallerNodes) {
    std::vector<Button*> buttons;
    std::vector<const Panel*> panels;
    for (GameObject* root : roots) {
        CollectShownButtons(root, buttons);
        CollectShownPanels(root, panels);
    }
    ASSERT_FALSE(buttons.empty());
    // A fingertip on the phone the layout was drawn for, in screen pixels at this size.
    const float minTap =
        kMinTap * buttons.front()->gameObject()->GetComponentInParent<Canvas>()->ScaleFactor();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Rect a = buttons[i]->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        const std::string name = PathOf(buttons[i]->gameObject());
        EXPECT_TRUE(a.x >= -1 && a.y >= -1 && a.x + a.w <= size.x + 1 && a.y + a.h <= size.y + 1)
            << name << " leaves the screen: " << a.x << "," << a.y << " " << a.w << "x" << a.h;
        const bool smaller = std::find(smallerNodes.begin(), smallerNodes.end(),
                                       buttons[i]->gameObject()->name) != smallerNodes.end();
        EXPECT_GE(std::min(a.w, a.h) + 0.5f, smaller ? minTap * kNodeTap / kMinTap : minTap)
            << name << " is too small to tap: " << a.w << "x" << a.h << " pixels, under " << minTap;
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Rect b = buttons[j]->gameObject()->GetComponent<RectTransform>()->ScreenRect();
            const bool overlap =
                a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
            EXPECT_FALSE(overlap) << name << " lies over " << PathOf(buttons[j]->gameObject());
        }
        // A control stands wholly on a backing or clear of it, never half over its edge.
        for (const Panel* p : panels) {
            if (p->gameObject() == buttons[i]->gameObject()) continue;
            const Rect b = p->gameObject()->GetComponent<RectTransform>()->ScreenRect();
            const bool meets =
                a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
            const bool on =
                a.x >= b.x - 1 && a.y >= b.y - 1 && a.x + a.w <= b.x + b.w + 1 && a.y + a.h <= b.y + b.h + 1;
            const bool under =
                b.x >= a.x - 1 && b.y >= a.y - 1 && b.x + b.w <= a.x + a.w + 1 && b.y + b.h <= a.y + a.h + 1;
            EXPECT_FALSE(meets && !on && !under)
                << PathOf(p->gameObject()) << " runs over the edge of " << name;
        }
    }
}

TEST_F(PanelLayout, EveryControlIsOnScreenBigEnoughAndClearOfTheOthers) {
    for (Vec2 size : kScreens) {
        StepAt(size);
        for (const MainScreen& c : Screens()) {
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ": " + c.name);
            ExpectControlsFit(c.open(), size);
            c.close();
        }
    }
}

// The skills screen with a skill tapped: its tree, its description and the buy board slid in.
TEST_F(PanelLayout, TheSkillsScreenFitsEveryScreenWithTheBuyBoardIn) {
    SkillUpgradeManager& m = OpenSkills();
    for (Vec2 size : kScreens) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        StepAt(size);
        OfferSkill(m);
        ASSERT_TRUE(m.yesButton->activeSelf());
        GameObject* canvas = Find("SkillUpgradeCanvas");
        ExpectTidy("skills", {canvas});
        // The tree's nodes stand 90 apart by design, so they are 80 tall (40 points), their
        // connectors in the gap.
        ExpectControlsFit({canvas}, size, {"SkillButton"});
        CloseOffer(m);
        EXPECT_GE(m.choiceBoard->GetComponent<RectTransform>()->ScreenRect().x, size.x - 1)
            << "the buy board rests out of sight";
    }
}

// On a tablet or a landscape window the screen is wider than the layout: what belongs beside
// PLAY or on the results card's corner stays there instead of drifting to the screen's edges.
TEST_F(PanelLayout, WhatStandsBesideTheMiddleColumnStaysBesideItOnWideScreens) {
    UIManager& ui = *UIManager::Instance;
    auto rect = [](const GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); };
    struct Gaps {
        float playToXp, coinsToCounter;
    };
    auto gaps = [&](float scale) {
        ui.ShowGameOverUI();
        const Rect coins = rect(WatchForCoinsPanel::Instance->watchRewardedAdBtn->gameObject());
        const Rect counter = rect(ui.header.Get());
        const Rect play = rect(ui.restartBtn.Get());
        const Rect xp = rect(DoubleExperienceControl::Instance->doubleXpBtn->gameObject());
        ui.ShowStartUI();
        return Gaps{(xp.x - play.x - play.w) / scale, (counter.x - coins.x - coins.w) / scale};
    };
    const float referenceScale = ui.mainCanvas->GetComponent<Canvas>()->ScaleFactor();
    const Gaps reference = gaps(referenceScale);
    for (Vec2 size : kScreens) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        StepAt(size);
        const Gaps g = gaps(ui.mainCanvas->GetComponent<Canvas>()->ScaleFactor());
        EXPECT_NEAR(g.playToXp, reference.playToXp, 1);
        EXPECT_NEAR(g.coinsToCounter, reference.coinsToCounter, 1);
    }
}

// Shown controls, backings and texts under `o` that lie in `area`, but for the backdrops that dim
// the whole screen.
void CollectIn(GameObject* o, const Rect& area, Vec2 screenSize, std::vector<std::string>& out) {
    if (!o->activeInHierarchy()) return;
    const auto* rt = o->GetComponent<RectTransform>();
    const auto* widget = o->GetComponent<Widget>();
    const auto* text = o->GetComponent<Text>();
    const bool drawn =
        widget && widget->enabled() && widget->color.a > 0.05f && (!text || !text->text.empty());
    if (rt && drawn) {
        const Rect r = rt->ScreenRect();
        const bool wholeScreen = r.w * r.h >= 0.9f * screenSize.x * screenSize.y;
        if (!wholeScreen && r.x < area.x + area.w && area.x < r.x + r.w && r.y < area.y + area.h &&
            area.y < r.y + r.h)
            out.push_back(PathOf(o));
    }
    for (GameObject* c : o->children()) CollectIn(c, area, screenSize, out);
}

// A landscape screen is laid out for its shape, not as the portrait column in its middle: the
// start screen and the results stand in columns beside the board, and the middle of the board,
// where the hero runs, stays clear below the top row.
TEST_F(PanelLayout, OnALandscapeScreenTheStartAndResultsStandBesideTheBoard) {
    for (Vec2 size : kScreens) {
        if (size.x <= size.y) continue;
        StepAt(size);
        const Rect middle{size.x * 0.4f, size.y * 0.2f, size.x * 0.2f, size.y * 0.8f};
        for (const MainScreen& c : Screens()) {
            const std::string name = c.name;
            if (name.rfind("start screen", 0) != 0 && name.rfind("results", 0) != 0) continue;
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ": " + name);
            std::vector<std::string> inTheMiddle;
            for (GameObject* root : c.open()) CollectIn(root, middle, size, inTheMiddle);
            for (const std::string& path : inTheMiddle)
                ADD_FAILURE() << path << " stands over the board's middle";
            c.close();
        }
    }
}

// The toast of new achievements on the results lies clear of every control, at every size.
TEST_F(PanelLayout, TheAchievementsToastCoversNoControl) {
    for (Vec2 size : kScreens) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        StepAt(size);
        for (const MainScreen& c : Screens()) {
            if (std::string(c.name).rfind("results", 0) != 0) continue;
            SCOPED_TRACE(c.name);
            std::vector<Button*> buttons;
            for (GameObject* root : c.open()) CollectShownButtons(root, buttons);
            GameObject* toast = AchievementsPanel::Instance->unlockedBanner.Get();
            ASSERT_TRUE(toast && toast->activeInHierarchy());
            const Rect t = toast->GetComponent<RectTransform>()->ScreenRect();
            for (const Button* b : buttons) {
                const Rect r = b->gameObject()->GetComponent<RectTransform>()->ScreenRect();
                EXPECT_FALSE(t.x < r.x + r.w && r.x < t.x + t.w && t.y < r.y + r.h && r.y < t.y + t.h)
                    << "the toast lies over " << PathOf(b->gameObject());
            }
            c.close();
        }
    }
}

// The start screen keeps to its main actions: PLAY and the day's run, with the rest in the menu,
// the top row of rewards and the row along the bottom; never more than eight controls at once.
TEST_F(PanelLayout, TheStartScreenShowsAtMostEightControls) {
    for (Vec2 size : {Vec2{720, 1280}, Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        StepAt(size);
        const MainScreen start = Screens().front();
        ASSERT_STREQ(start.name, "start screen");
        std::vector<Button*> buttons;
        for (GameObject* root : start.open()) CollectShownButtons(root, buttons);
        std::string names;
        for (const Button* b : buttons) names += " " + b->gameObject()->name;
        EXPECT_LE(buttons.size(), 8u) << names;
        const auto shown = [&](const std::string& name) {
            return names.find(" " + name) != std::string::npos;
        };
        EXPECT_TRUE(shown("PlayBtn") && shown("DailyBtn")) << names;
        start.close();
    }
}

TEST_F(PanelLayout, TheSharePictureZoomsToTheMiddleOfEveryScreenAndBack) {
    SharePanel& share = *SharePanel::Instance;
    for (Vec2 size : kScreens) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        StepAt(size);
        UIManager::Instance->ShowGameOverUI();
        share.ShowShareUI();
        auto centre = [&share] {
            const Rect r = share.container->GetComponent<RectTransform>()->ScreenRect();
            return Vec2{r.x + r.w / 2, r.y + r.h / 2};
        };
        const Vec2 rest = centre();
        EXPECT_NEAR(rest.x, size.x / 2, 1) << "the picture stands in the card's middle";
        // Not squeezed: the picture has the window's shape, portrait or landscape.
        const Rect frame = share.container->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(frame.w / frame.h, size.x / size.y, 0.02f) << frame.w << "x" << frame.h;
        share.ScaleShareUI();
        for (int i = 0; i < 40; ++i) StepAt(size);
        ASSERT_TRUE(share.IsZoomState && share.IszoomFinish);
        EXPECT_NEAR(centre().x, size.x / 2, 1);
        EXPECT_NEAR(centre().y, size.y / 2, 1);
        share.ScaleShareUI();
        for (int i = 0; i < 40; ++i) StepAt(size);
        EXPECT_NEAR(centre().x, rest.x, 1);
        EXPECT_NEAR(centre().y, rest.y, 1);
        share.HideShareUI();
    }
}

}  // namespace
}  // namespace vorna
