// The share panel over the results: the capture asked for as the run ends, the zoom of the
// picture, and the share through the screenshot service.
#include "support/ShippedSceneFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/ScoreManager.h"
#include "game/services/ShareService.h"
#include "game/ui/PremiumFeatures.h"
#include "game/ui/SharePanel.h"

namespace vorna {
namespace {

// Stands in for the platform's sharing. It counts requests and keeps the last shared text, and it
// reports a capture only after one was requested, so a panel that skips the request finds none.
struct FakeShare final : ShareService {
    int captures = 0, shares = 0;
    std::string text;
    bool SharingDisabled() const override { return false; }
    void RequestCapture() override { ++captures; }
    bool HasCapture() const override { return captures > 0; }
    int CaptureWidth() const override { return 720; }
    int CaptureHeight() const override { return 1280; }
    bool Share(const std::string& t, std::string& where, std::string&) override {
        ++shares;
        text = t;
        where = "/data/vorna-1.png";
        return true;
    }
};

class ShareScreens : public ShippedSceneFixture {
protected:
    void Installing() override { ShareService::Install(&share); }
    SharePanel& panel() const { return *SharePanel::Instance; }
    /// Steps until the figures have counted up and the experience bar filled, and a moment on.
    void WhileResultsArrive() {
        for (int i = 0; i < 600 && ui().ResultsArriving(); ++i) StepFrames(1);
        EXPECT_FALSE(ui().ResultsArriving());
        StepSeconds(SharePanel::kAfterResults + 0.1f);
    }
    Vec2 Centre() const { return panel().container->GetComponent<RectTransform>()->anchoredPosition; }
    /// The middle of the frame on screen.
    Vec2 OnScreen() const {
        const Rect r = panel().container->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    FakeShare share;
};

TEST_F(ShareScreens, TheResultsOpenThePanelWithTheRunsLastFrame) {
    PlayAndDie();
    EXPECT_EQ(share.captures, 1);
    EXPECT_FALSE(Shown(panel().shareUI)) << "the results stand first: the card would cover them";
    WhileResultsArrive();
    ASSERT_TRUE(Shown(panel().shareUI));
    EXPECT_EQ(panel().picture->sprite, ShareService::CapturePicture);
    EXPECT_EQ(panel().pictureText->text, "");

    const Vec2 rest = Centre();
    TapOn(panel().container);
    TapOn(panel().container);  // during the zoom: ignored
    StepSeconds(0.6f);
    EXPECT_TRUE(panel().IsZoomState);
    EXPECT_TRUE(panel().IszoomFinish);
    EXPECT_FLOAT_EQ(panel().Scale(), 3);
    EXPECT_FLOAT_EQ(OnScreen().x, 360);  // the middle of the screen
    EXPECT_FLOAT_EQ(OnScreen().y, 640);
    TapOn(panel().container);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(panel().Scale(), 1);
    EXPECT_FLOAT_EQ(Centre().x, rest.x);
    EXPECT_FLOAT_EQ(Centre().y, rest.y);

    TapOn(panel().shareBtn);
    EXPECT_EQ(share.shares, 1);
    EXPECT_NE(share.text.find("rows"), std::string::npos);
    EXPECT_EQ(panel().resultText->text, "Saved vorna-1.png (text copied)\nin /data");
    TapOn(panel().closeBtn);
    EXPECT_FALSE(Shown(panel().shareUI));
    EXPECT_TRUE(Shown(ui().restartBtn));
}

TEST_F(ShareScreens, TheSummaryAndTheSharedTextCountRowsInWords) {
    PlayAndDie();
    WhileResultsArrive();
    ASSERT_TRUE(Shown(panel().shareUI));
    const std::string hero = panel().summaryText->text.substr(panel().summaryText->text.find(" with the "));
    for (const auto& [distance, rows] :
         {std::pair{0, "0 rows"}, {1, "1 row"}, {2, "2 rows"}, {12, "12 rows"}}) {
        ScoreManager::Instance->Distance = distance;
        panel().ShowShareUI();
        EXPECT_EQ(panel().summaryText->text, rows + hero);
        TapOn(panel().shareBtn);
        EXPECT_EQ(share.text, std::string("I hopped ") + rows + " in Vorna!");
    }
}

TEST_F(ShareScreens, NoPanelWithoutThePremiumFeaturesOrWhenSharingIsOff) {
    scene->Find("MainCanvas")->GetComponent<PremiumFeatures>()->enabled = false;
    PlayAndDie();
    EXPECT_FALSE(Shown(panel().shareUI));
    ShareService::Install(nullptr);  // no window: nothing to share
    // Called directly, so the panel must stay shut even when asked for outside the end of a run.
    panel().ShowShareUI();
    EXPECT_FALSE(Shown(panel().shareUI));
}

// A path has no spaces to wrap at: a long folder is cut from the left, never inside a character.
TEST(SharePanelText, TheSavedTextFitsItsLines) {
    // 6 + 60 + 6 = 72 bytes, of which the last 43 are kept behind the dots.
    const std::string longAscii = "/home/" + std::string(60, 'a') + "/Vorna";
    // The cut falls on the second byte of the "é".
    const std::string tail = "/" + std::string(41, 'c');
    // The last 43 bytes would be the second byte of the "é" plus the 42 of the tail. That stray
    // byte is dropped, so only the 42 remain.
    const std::string longUtf8 = "/" + std::string(60, 'b') + "\xC3\xA9" + tail;
    struct Case {
        std::string where, lastLine;
    };
    const Case cases[] = {
        {"/data/vorna-1.png", "in /data"},
        {longAscii + "/vorna-2.png", "in ..." + longAscii.substr(longAscii.size() - 43)},
        {longUtf8 + "/vorna-3.png", "in ..." + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string text = SharePanel::SavedText(c.where);
        const std::size_t nl = text.find('\n');
        ASSERT_NE(nl, std::string::npos);
        EXPECT_EQ(text.substr(0, 6), "Saved ");
        EXPECT_EQ(text.substr(nl + 1), c.lastLine);
        // Counted in bytes after the line break: "in ", the dots and up to 46 more. The longest
        // case here has 3 + 3 + 43 = 49.
        EXPECT_LE(text.size() - nl - 1, 3u + 3u + 46u);
    }
}

}  // namespace
}  // namespace vorna
