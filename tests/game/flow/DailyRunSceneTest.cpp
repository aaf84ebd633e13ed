// The daily run inside the real main scene: the day's loadout is what the skill tree selects,
// on a blank profile, whatever the player's own record holds, and the record is left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "game/flow/DailyGhost.h"
#include "game/flow/DailyRules.h"
#include "game/flow/DailyRun.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveLoadManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/SimulatedAdService.h"
#include "engine/render/MeshRenderer.h"
#include "game/skills/SkillTreeController.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

// Each test enters the daily run first and builds its scene afterwards, so the scene loads with
// the day's settings already in place.
class DailyRunScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Log::SetEcho(false);
        SceneCatalog::RegisterAll();
        // This flag and the default ad service outlive a scene, so whatever an earlier test left
        // in them is cleared here.
        GameManager::isRestart = false;
        SimulatedAdService& ads = SimulatedAdService::Default();
        if (ads.Pending()) ads.Close();
    }
    void TearDown() override {
        // The scene goes down while the daily run is still entered, and only then is the run left;
        // the first test's loop keeps the same order.
        scene.reset();
        DailyRun::Leave();
        SceneFixture::TearDown();
    }
};

TEST_F(DailyRunScene, TheDaysLoadoutIsPlayedOnABlankProfileAndTheOwnRecordStays) {
    const auto& trees = MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir()).skillTrees;
    ASSERT_FALSE(trees.empty());
    // A record as unlike a blank profile as possible: should it leak into the daily run, the level
    // would read 12 and extra skill nodes would be selected.
    PlayerData veteran;
    veteran.level = 12;
    veteran.currentXP = 700;
    for (int b = 0; b < kSkillBranchCount; ++b)
        veteran.branches[std::size_t(b)].assign(trees[0].branches[std::size_t(b)].size(), 1);
    const std::string own = SaveCodec::EncodePlayer(veteran);
    const auto file = SaveLoadManager::PlayerFilePath(trees[0].character);
    // The unnamed stream closes at the end of this statement, so the whole record is on disk
    // before a scene can read it.
    std::ofstream(file, std::ios::binary) << own;

    // The last day is a newcomer's, who has no record of their own.
    for (const char* day : {"2026-12-24", "2026-12-25", "2027-03-01"}) {
        SCOPED_TRACE(day);
        const bool newcomer = std::string(day) == "2027-03-01";
        // Without a file to begin with, this day checks that a daily run does not create one.
        if (newcomer) std::filesystem::remove(file);
        scene.reset();
        const DailyLoadout loadout = DailyRun::Enter(*DailyDate::Parse(day), trees);
        scene = std::make_unique<Scene>();
        scene->LoadSceneNow("Main");
        StepFrames(2);
        GameManager::Instance->StartGame();
        StepFrames(2);
        PlayerController* player = PlayerController::ins;
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->Level, 1);
        auto* tree = dynamic_cast<SkillTreeController*>(player->SkillTree());
        ASSERT_NE(tree, nullptr);
        for (int b = 0; b < kSkillBranchCount; ++b) {
            // Each branch must have exactly the day's node selected: with index 2, node 2 is on
            // and all the others are off.
            for (int n = 0; n < tree->BranchSize(b); ++n)
                EXPECT_EQ(tree->IsSelected(b, n), n == loadout.skills[std::size_t(b)]) << "branch " << b << " node " << n;
        }
        // The record is read only after the scene is gone and the run is left, so that a write
        // made on the way out would be caught too.
        scene.reset();
        DailyRun::Leave();
        if (newcomer) {
            EXPECT_FALSE(std::filesystem::exists(file));
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str(), own);
    }
}

TEST_F(DailyRunScene, TheRulesKeepTheLandingsAndTheGhostHopsAlongThem) {
    const auto& trees = MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir()).skillTrees;
    scene.reset();
    // This test never calls StartGame; it sets the restart flag before the load instead.
    GameManager::isRestart = true;
    DailyRun::Enter(*DailyDate::Parse("2026-12-24"), trees);
    scene = std::make_unique<Scene>();
    scene->LoadSceneNow("Main");
    DailyRules& rules = DailyRules::Install(*scene);
    // The ghost of a run that hopped right at frame 20 and left at frame 40.
    DailyGhost& ghost = DailyGhost::Install(*scene, {{0, 1, 0}, {20, 2, 1}, {40, 1, 2}});
    StepFrames(5);
    // A hop ends on its landing frame, so with 10 frames the one landing at 20 runs from frame 10
    // to 20.
    ghost.hopFrames = 10;
    const GameObject* body = scene->FindWithTag("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(ghost.GetComponent<MeshRenderer>()->model, body->GetComponent<MeshRenderer>()->model);
    // It wears the body's model and scale but not its tag, so that a search for "Body" still finds
    // the character.
    EXPECT_EQ(ghost.gameObject()->tag, "Untagged");
    EXPECT_EQ(ghost.transform().lossyScale().x, body->transform.lossyScale().x);
    EXPECT_FLOAT_EQ(ghost.transform().position().z, 0.0f);
    // The first step is frame 0, so 5 + 11 steps end on frame 15. Half way from (0, 0) to (3, 3)
    // is 1.5 on both axes, with the ghost high in its arc.
    StepFrames(11);  // frame 15: half way through the hop to (2, 1)
    EXPECT_NEAR(ghost.transform().position().x, 1.5f, 0.01f);
    EXPECT_NEAR(ghost.transform().position().z, 1.5f, 0.01f);
    EXPECT_GT(ghost.transform().position().y, body->transform.position().y + 1.0f);
    StepFrames(10);  // frame 25: landed
    EXPECT_NEAR(ghost.transform().position().x, 3.0f, 0.01f);
    EXPECT_NEAR(ghost.transform().position().z, 3.0f, 0.01f);
    // 46 steps in all, ending on frame 45, past the last landing at 40: lane 1 is x = 0 and row 2
    // is z = 6.
    StepFrames(20);
    EXPECT_NEAR(ghost.transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(ghost.transform().position().z, 6.0f, 0.01f);

    // The rules saw where the character stood: it starts in the middle lane of row 0.
    ASSERT_FALSE(rules.landings.empty());
    EXPECT_EQ(rules.landings.front(), (DailyLanding{0, 1, 0}));
    EXPECT_EQ(rules.frames, 46);
}

TEST(DailyLoadout, TheDateAloneChoosesItAndTheDaysDiffer) {
    SceneCatalog::RegisterAll();
    const auto& trees = MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir()).skillTrees;
    const SkillTreeDesign* tree = &trees.front();
    std::set<std::vector<std::int32_t>> seen;
    std::set<std::uint64_t> seeds;
    DailyDate d = *DailyDate::Parse("2026-01-01");
    // Stepping by day number crosses the month ends by itself; the sixtieth day is 2026-03-01.
    for (int i = 0; i < 60; ++i, d = DailyDate::FromDays(d.DaysSinceEpoch() + 1)) {
        const DailyLoadout l = DailyRun::LoadoutFor(d, 1, tree);
        // Asked twice for the same date, it must give the same answer, so nothing may be drawn
        // from a generator that moves on between calls.
        EXPECT_EQ(l, DailyRun::LoadoutFor(d, 1, tree));
        EXPECT_EQ(l.character, 0);
        for (int b = 0; b < kSkillBranchCount; ++b) {
            EXPECT_GE(l.skills[std::size_t(b)], 0);
            EXPECT_LT(l.skills[std::size_t(b)], int(tree->branches[std::size_t(b)].size()));
        }
        seen.insert({l.skills.begin(), l.skills.end()});
        seeds.insert(DailyRun::SeedFor(d));
    }
    EXPECT_EQ(seeds.size(), 60u);
    // Seeds must all differ, but loadouts may repeat, since each branch has only a few nodes to
    // choose from.
    EXPECT_GT(seen.size(), 40u) << "the loadouts of two months should mostly differ";
    // Today is the clock's UTC day, whatever the time zone.
    FixedDeviceClock clock;
    clock.nowUnixMillis = 1'798'070'400'000LL + 3'600'000;  // 2026-12-24 01:00 UTC
    clock.offsetMinutes = -300;                                // still the 23rd in New York
    // Five hours behind 01:00 is 20:00 on the 23rd, so a day taken from local time would fail
    // here.
    EXPECT_EQ(DailyRun::Today(clock).ToString(), "2026-12-24");
}

}  // namespace
}  // namespace vorna
