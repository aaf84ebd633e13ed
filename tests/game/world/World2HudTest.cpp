// The play display holds the panel that buff packs go into.
#include "engine/Collider.h"
#include "engine/Quat.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/enemies/GraveObjectController.h"
#include "game/enemies/PoisionController.h"
#include "game/enemies/RangeEnemyController.h"
#include "game/ui/GameScreens.h"
#include "game/world/BuffPackController.h"
#include "game/world/CoinPowerController.h"
#include "game/world/HealthPowerController.h"
#include "game/world/ManaPowerController.h"
#include "game/world/SelfDestroy.h"
#include "game/world/ShieldPowerController.h"
#include "game/world/SlowBleedPower.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// Plays one shield pickup in the shipped scene and follows it to the display. The test starts the
// game, clears the board, lays a ShieldPower and touches it, then looks for the resulting pack
// under the buff panel. It checks the panel's place in the UI tree, the pack's name and count, and
// that the pack is drawn inside the panel.
class World2HudTest : public ShippedSceneFixture {};

TEST_F(World2HudTest, ACollectedShieldShowsItsPackInThePlayDisplaysPanel) {
    PlayerAt({0, 0, -6});
    gm().StartGame();
    Step();
    EmptyBoard();
    GameObject* panel = BuffPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->parent(), nullptr);
    EXPECT_EQ(panel->parent()->name, "TopGroup");
    ASSERT_NE(panel->GetComponent<RectTransform>(), nullptr);
    // The shield is laid by hand, so it has to be counted by hand too.
    gm().CountPower += 1;
    GameObject* o = Lay("ShieldPower", 1, 0, 0.4f);
    StepFrames(2);
    Touch(o);
    StepFrames(5);
    // Exactly one child is required, which also makes the read of index 0 below valid.
    ASSERT_EQ(panel->children().size(), 1u);
    auto* pack = panel->children()[0]->GetComponent<BuffPackController>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->NameBuff, "Shield");
    EXPECT_EQ(pack->indexText->text, "1");
    const Rect packRect = pack->GetComponent<RectTransform>()->ScreenRect();
    const Rect panelRect = panel->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(packRect.x, panelRect.x);
    EXPECT_GE(packRect.y, panelRect.y);
    // Half a unit of slack on the right edge absorbs rounding in the layout; the left and top
    // edges get none.
    EXPECT_LE(packRect.x + packRect.w, panelRect.x + panelRect.w + 0.5f);
}

}  // namespace
}  // namespace vorna
