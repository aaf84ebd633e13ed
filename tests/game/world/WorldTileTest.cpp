// Tiles: the chessboard shade from the material set current when a tile was laid, and the
// return to the pool once the player is more than 12 units past it.
#include <map>

#include "WorldFixture.h"
#include "game/flow/MapController.h"

namespace vorna {
namespace {

class WorldTileTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        AddTemplate("SquareGround", Tile, 40);
        FillPool();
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
        EXPECT_EQ(tile->meshUnit->material, mainSet[tile->Index]) << lane << "," << row;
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
    manager->IsChangeColor = true;  // what a change of map does before the next rows
    manager->CreateSquare({0, 1, 2}, 9);
    StepSeconds(0.1f);
    auto tiles = Tiles();
    for (int lane = 0; lane < 3; ++lane) {
        SquareGroundController* fresh = tiles.at({lane, 9});
        EXPECT_TRUE(fresh->ToggleColor);
        EXPECT_EQ(fresh->meshUnit->material, subSet[fresh->Index]);
        SquareGroundController* old = tiles.at({lane, 7});
        EXPECT_FALSE(old->ToggleColor);
        EXPECT_EQ(old->meshUnit->material, mainSet[old->Index]);
    }
}

TEST_F(WorldTileTest, ATileLaidAfterAChangeOfMapShowsTheNewMapWhileOlderTilesKeepTheOld) {
    const Color forest{0.2f, 0.8f, 0.2f}, desert{0.9f, 0.8f, 0.4f};
    auto* a = scene->CreateObject("Forest")->AddComponent<MapController>();
    a->ColorGround = forest;
    auto* b = scene->CreateObject("Desert")->AddComponent<MapController>();
    b->mapName = MapName::Desert;
    b->ColorGround = desert;
    manager->MapController = {a, b};
    manager->MapIndex = 0;
    manager->stoneMiles = 0;  // the next map begins after row 0
    manager->LocalRange = 0;  // this test lays its rows itself
    int changes = 0;
    EventToken token = GameManager::ChangeGround.Subscribe([&] { ++changes; });

    StepSeconds(0.2f);
    player->LocalPos[1] = 1;
    StepFrames(1);
    GameManager::ChangeGround.Unsubscribe(token);
    ASSERT_EQ(changes, 1);
    manager->CreateSquare({0, 1, 2}, 9);
    StepSeconds(0.1f);

    auto shade = [](Color c, int index) { return index == 0 ? c : GameManager::DarkShade(c); };
    auto tiles = Tiles();
    for (int lane = 0; lane < 3; ++lane) {
        SquareGroundController* fresh = tiles.at({lane, 9});
        EXPECT_EQ(fresh->meshUnit->material->color, shade(desert, fresh->Index));
        SquareGroundController* old = tiles.at({lane, 7});
        EXPECT_EQ(old->meshUnit->material->color, shade(forest, old->Index));
    }
}

TEST_F(WorldTileTest, AReusedTileTakesTheShadeOfItsNewIndex) {
    StepSeconds(0.2f);
    GameObject* o = Lay("SquareGround", 0, 20);
    auto* tile = o->GetComponent<SquareGroundController>();
    tile->Index = 1;
    StepSeconds(0.1f);
    EXPECT_EQ(tile->meshUnit->material, mainSet[1]);
    pool->PoolObject(o);
    // The pool hands out the idle copy returned longest ago; take until this one comes back.
    GameObject* again = nullptr;
    for (int i = 0; i < 40 && again != o; ++i) again = Lay("SquareGround", 1, 21);
    ASSERT_EQ(again, o);
    tile->Index = 0;
    StepSeconds(0.1f);
    EXPECT_EQ(tile->meshUnit->material, mainSet[0]);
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
    EXPECT_EQ(o->parent(), pool->containerObject.Get());
}

}  // namespace
}  // namespace vorna
