#include <string>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

// The real scene from the shipped data, played by tapping: the board grows ahead of the
// character and the counters of live objects stay sound.
class FlowMainRun : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SceneCatalog::RegisterAll();
    }
    void TearDown() override {
        TraceLog::CaptureInto(nullptr);
        MainSceneBuilder::ForgetData();
        SceneFixture::TearDown();
    }
};

TEST_F(FlowMainRun, TappingGrowsTheBoard) {
    std::string lines;
    TraceLog::CaptureInto(&lines);
    MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    scene->LoadSceneNow("Main");
    Step();
    GameManager* gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    gm->StartGame();
    StepFrames(30);
    int rows = 0;
    std::size_t objectsEarly = 0;
    for (int i = 0; i < 300 && gm->GameState() == GameState::Playing; ++i) {
        (i % 2 ? TapLeft() : TapRight());
        StepFrames(25);
        if (i == 100) objectsEarly = scene->ObjectCount();
        if (Time::timeScale() == 0) gm->ContinueGame();  // take every revive
        ASSERT_GE(gm->CountEnemy, 0);
        ASSERT_GE(gm->CountGround, 0);
        ASSERT_GE(gm->CountPower, 0);
    }
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find('\n', start);
        auto j = nlohmann::json::parse(lines.substr(start, end - start));
        if (j["event"] == "row") ++rows;
        start = end + 1;
    }
    EXPECT_GT(gm->PlayerRow(), 200);
    EXPECT_EQ(rows, gm->rowIndex - 8);
    EXPECT_EQ(gm->rowIndex - gm->PlayerRow(), gm->LocalRange);
    // Passed objects go back to the pool: later maps add a few kinds, but the board does not grow.
    EXPECT_LT(scene->ObjectCount(), objectsEarly + objectsEarly / 4);

    // Giving up and restarting rebuilds the scene from the kept data and plays at once.
    const MainSceneData* kept = &MainSceneBuilder::LoadData();
    Ref<GameManager> old = gm;
    gm->Death();
    gm->RestartGame(0.2f);
    StepSeconds(0.5f);
    EXPECT_FALSE(old);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance->GameState(), GameState::Playing);
    EXPECT_EQ(GameManager::GameCount, 1);
    EXPECT_EQ(&MainSceneBuilder::LoadData(), kept);
    EXPECT_LT(scene->ObjectCount(), objectsEarly + objectsEarly / 4);
}

}  // namespace
}  // namespace vorna
