// The ground under the board: laid where the board has no rows, so it shows beyond the last
// built row and never lies under built rows, as the bot plays the shipped scene.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/bot/BotPlayer.h"
#include "game/flow/GameManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/world/BackGroundScrollerController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class WorldGroundUnder : public ShippedSceneFixture {
protected:
    WorldGroundUnder() : ShippedSceneFixture(false) {}
    // Whether an enabled under-board strip lies under world Z `z`.
    static bool Covered(const BackGroundScrollerController& bg, float z) {
        for (const TheGround& g : bg.theGround) {
            const MeshRenderer* r = g.meshGroundUnder.Get();
            if (!r || !r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
            const Transform& t = r->gameObject()->transform;
            const float mid = t.position().z, half = t.lossyScale().z / 2;
            if (z >= mid - half && z <= mid + half) return true;
        }
        return false;
    }
};

TEST_F(WorldGroundUnder, ShowsBeyondTheLastBuiltRowAndNeverUnderBuiltRows) {
    scene->LoadSceneNow("Main");
    BotPlayer::Install(*scene, 7);
    float farthest = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        Step();
        GameManager* gm = GameManager::Instance;
        BackGroundScrollerController* bg = BackGroundScrollerController::Instance;
        ASSERT_TRUE(gm && bg);
        if (frame % 10) continue;
        const float kRow = BackGroundScrollerController::kRowSize;
        const float lastRow = float(gm->rowIndex - 1) * kRow;
        float headEnd = -1e9f;
        for (const TheGround& g : bg->theGround)
            headEnd = std::max(
                headEnd, g.GroundConainer->transform.position().z - kRow / 2 + float(bg->Length) * kRow);
        for (float z = lastRow + kRow / 2; z < headEnd; z += 0.5f)
            ASSERT_TRUE(Covered(*bg, z)) << "no ground beyond the board at z " << z << ", frame " << frame;
        // From the camera's view under the player up to the last row, the rows hide it.
        for (float z = gm->PlayerZ() - 6; z < lastRow - kRow / 2; z += 0.5f)
            ASSERT_FALSE(Covered(*bg, z)) << "ground under a built row at z " << z << ", frame " << frame;
        farthest = std::max(farthest, gm->PlayerZ());
    }
    EXPECT_GT(farthest, 3 * 24.0f) << "the segments leap-frogged a few times";
}

}  // namespace
}  // namespace vorna
