// The share panel over the results: the capture asked for as the run ends, the zoom of the
// picture, and the share through the screenshot service.
#include "MainScreensFixture.h"

#include "engine/ui/Image.h"
#include "game/services/ShareService.h"
#include "game/ui/PremiumFeatures.h"
#include "game/ui/SharePanel.h"

namespace vorna {
namespace {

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

class ShareScreens : public MainScreensFixture {
protected:
    void SetUp() override {
        ShareService::Install(&share);
        MainScreensFixture::SetUp();
    }
    void TearDown() override {
        MainScreensFixture::TearDown();
        ShareService::Install(nullptr);
    }
    SharePanel& panel() const { return *SharePanel::Instance; }
    Vec2 Centre() const { return panel().container->GetComponent<RectTransform>()->anchoredPosition; }
    FakeShare share;
};

TEST_F(ShareScreens, TheResultsOpenThePanelWithTheRunsLastFrame) {
    PlayAndDie();
    EXPECT_EQ(share.captures, 1);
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
    EXPECT_FLOAT_EQ(Centre().x, 360);
    EXPECT_FLOAT_EQ(Centre().y, 640);
    TapOn(panel().container);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(panel().Scale(), 1);
    EXPECT_FLOAT_EQ(Centre().x, rest.x);
    EXPECT_FLOAT_EQ(Centre().y, rest.y);

    TapOn(panel().shareBtn);
    EXPECT_EQ(share.shares, 1);
    EXPECT_NE(share.text.find("rows"), std::string::npos);
    EXPECT_NE(panel().resultText->text.find("/data/vorna-1.png"), std::string::npos);
    TapOn(panel().closeBtn);
    EXPECT_FALSE(Shown(panel().shareUI));
    EXPECT_TRUE(Shown(ui().restartBtn));
}

TEST_F(ShareScreens, NoPanelWithoutThePremiumFeaturesOrWhenSharingIsOff) {
    scene->Find("MainCanvas")->GetComponent<PremiumFeatures>()->enabled = false;
    PlayAndDie();
    EXPECT_FALSE(Shown(panel().shareUI));
    ShareService::Install(nullptr);  // no window: nothing to share
    panel().ShowShareUI();
    EXPECT_FALSE(Shown(panel().shareUI));
}

}  // namespace
}  // namespace vorna
