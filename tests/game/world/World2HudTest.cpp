// The play display holds the panel that buff packs go into.
#include "World2Fixture.h"
#include "game/ui/GameScreens.h"

namespace vorna {
namespace {

class World2HudTest : public World2Fixture {};

TEST_F(World2HudTest, ACollectedShieldShowsItsPackInThePlayDisplaysPanel) {
    buffPanel->tag = "Untagged";  // the HUD's own panel is the one found
    GameScreens::Build(*scene);
    GameObject* panel = scene->FindWithTag("BuffPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->parent(), nullptr);
    EXPECT_EQ(panel->parent()->name, "TopGroup");
    ASSERT_NE(panel->GetComponent<RectTransform>(), nullptr);

    AddTemplate("ShieldPower", PowerUpObject<ShieldPowerController>);
    FillPool();
    PlayerAt({0, 0, -6});
    StartPlaying();
    manager->CountPower += 1;
    GameObject* o = Lay("ShieldPower", 1, 0, 0.4f);
    StepFrames(2);
    Touch(o);
    StepFrames(5);
    ASSERT_EQ(panel->children().size(), 1u);
    auto* pack = panel->children()[0]->GetComponent<BuffPackController>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->NameBuff, "Shield");
    EXPECT_EQ(pack->indexText->text, "1");
    const Rect packRect = pack->GetComponent<RectTransform>()->ScreenRect();
    const Rect panelRect = panel->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(packRect.x, panelRect.x);
    EXPECT_GE(packRect.y, panelRect.y);
    EXPECT_LE(packRect.x + packRect.w, panelRect.x + panelRect.w + 0.5f);
}

}  // namespace
}  // namespace vorna
