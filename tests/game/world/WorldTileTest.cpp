// Tiles: the chessboard shade from the material set current when a tile was laid, and the
// return to the pool once the player is more than 12 units past it.
#include <map>

#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/world/CoinController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/GroundController.h"
#include "game/world/SquareGroundController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class WorldTileTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
    }
    /// Active tiles by (lane, row).
    std::map<std::pair<int, int>, SquareGroundController*> Tiles() const {
        std::map<std::pair<int, int>, SquareGroundController*> out;
        for (const auto& o : scene->Objects())
            if (o && o->activeInHierarchy() && o->name == "SquareGround") {
                Vec3 p = o->transform.position();
                out[{int(std::lround((p.x + 3) / 3)), int(std::lround(p.z / 3))}] =
                    o->GetComponent<SquareGroundController>();
            }
        return out;
    }
};

TEST_F(WorldTileTest, FirstRowsShowAChessboardOfTheMainSet) {
    StepSeconds(0.2f);  // the manager lays rows -3..8 at the end of its first frame
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 36u);
    for (auto& [cell, tile] : tiles) {
        auto [lane, row] = cell;
        ASSERT_NE(tile->meshUnit, nullptr);
        EXPECT_FALSE(tile->ToggleColor);
        EXPECT_EQ(tile->meshUnit->material, gm().squareGroundMaterial[tile->Index]) << lane << "," << row;
        // Neighbours along a row and along a lane never share a shade.
        auto right = tiles.find({lane + 1, row});
        if (right != tiles.end()) {
            EXPECT_NE(tile->Index, right->second->Index);
        }
        auto ahead = tiles.find({lane, row + 1});
        if (ahead != tiles.end()) {
            EXPECT_NE(tile->Index, ahead->second->Index);
        }
    }
}

TEST_F(WorldTileTest, TilesLaidAfterAMapChangeTakeTheOtherSetAndOlderOnesKeepTheirs) {
    StepSeconds(0.2f);
    gm().IsChangeColor = true;  // what a change of map does before the next rows
    gm().CreateSquare({0, 1, 2}, 9);
    StepSeconds(0.1f);
    auto tiles = Tiles();
    for (int lane = 0; lane < 3; ++lane) {
        SquareGroundController* fresh = tiles.at({lane, 9});
        EXPECT_TRUE(fresh->ToggleColor);
        EXPECT_EQ(fresh->meshUnit->material, gm().squareGroundMaterialSub[fresh->Index]);
        SquareGroundController* old = tiles.at({lane, 7});
        EXPECT_FALSE(old->ToggleColor);
        EXPECT_EQ(old->meshUnit->material, gm().squareGroundMaterial[old->Index]);
    }
}

TEST_F(WorldTileTest, ATileLaidAfterAChangeOfMapShowsTheNewMapWhileOlderTilesKeepTheOld) {
    // The scene's first two maps, of two colours.
    ASSERT_GE(gm().MapController.size(), 2u);
    const std::size_t first = std::size_t(gm().MapIndex);
    const Color before = gm().MapController[first]->ColorGround;
    const Color after = gm().MapController[(first + 1) % gm().MapController.size()]->ColorGround;
    ASSERT_NE(before, after);
    gm().stoneMiles = 0;  // the next map begins after row 0
    gm().LocalRange = 0;  // this test lays its rows itself
    int changes = 0;
    EventToken token = GameManager::ChangeGround.Subscribe([&] { ++changes; });

    StepSeconds(0.2f);
    player().LocalPos[1] = 1;
    StepFrames(1);
    GameManager::ChangeGround.Unsubscribe(token);
    ASSERT_EQ(changes, 1);
    gm().CreateSquare({0, 1, 2}, 9);
    StepSeconds(0.1f);

    auto shade = [](Color c, int index) { return index == 0 ? c : GameManager::DarkShade(c); };
    auto tiles = Tiles();
    for (int lane = 0; lane < 3; ++lane) {
        SquareGroundController* fresh = tiles.at({lane, 9});
        EXPECT_EQ(fresh->meshUnit->material->color, shade(after, fresh->Index));
        SquareGroundController* old = tiles.at({lane, 7});
        EXPECT_EQ(old->meshUnit->material->color, shade(before, old->Index));
    }
}

TEST_F(WorldTileTest, AReusedTileTakesTheShadeOfItsNewIndex) {
    StepSeconds(0.2f);
    GameObject* o = Lay("SquareGround", 0, 20);
    auto* tile = o->GetComponent<SquareGroundController>();
    tile->Index = 1;
    StepSeconds(0.1f);
    EXPECT_EQ(tile->meshUnit->material, gm().squareGroundMaterial[1]);
    pool().PoolObject(o);
    // The pool hands out the idle copy returned longest ago; take until this one comes back.
    GameObject* again = nullptr;
    for (int i = 0; i < 40 && again != o; ++i) again = Lay("SquareGround", 1, 21);
    ASSERT_EQ(again, o);
    tile->Index = 0;
    StepSeconds(0.1f);
    EXPECT_EQ(tile->meshUnit->material, gm().squareGroundMaterial[0]);
}

TEST_F(WorldTileTest, ATileWithoutRendererIsReportedAndAskedBackOnce) {
    GameObject* o = scene->Instantiate(
        Prefab{"BareSquare", [](GameObject& g) { g.AddComponent<SquareGroundController>(); }});
    EXPECT_TRUE(Log::Contains("square ground miss meshRender"));
    auto* tile = o->GetComponent<SquareGroundController>();
    o->transform.SetPosition({0, 0, 3});
    PlayerAtZ(15.5f);
    StepSeconds(0.2f);
    // The pool knows no "BareSquare" and leaves it where it is; the tile stops asking.
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(tile->RoutineCount(), 0);
}

TEST_F(WorldTileTest, ATileStaysAtTwelveUnitsAndReturnsBeyond) {
    StepSeconds(0.2f);
    GameObject* o = Lay("SquareGround", 1, 10);
    PlayerAtZ(30 + 12.0f);
    StepSeconds(0.5f);
    EXPECT_TRUE(o->activeSelf());
    PlayerAtZ(30 + 12.1f);
    StepFrames(3);  // checked every 0.02 s
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), pool().containerObject.Get());
}

}  // namespace
}  // namespace vorna
