// The daily run inside the real main scene: the day's loadout is what the skill tree selects,
// on a blank profile, whatever the player's own record holds, and the record is left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "game/flow/DailyRun.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveLoadManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/SimulatedAdService.h"
#include "game/skills/SkillTreeController.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

class DailyRunScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Log::SetEcho(false);
        SceneCatalog::RegisterAll();
        GameManager::isRestart = false;
        SimulatedAdService& ads = SimulatedAdService::Default();
        if (ads.Pending()) ads.Close();
    }
    void TearDown() override {
        scene.reset();
        DailyRun::Leave();
        SceneFixture::TearDown();
    }
};

TEST_F(DailyRunScene, TheDaysLoadoutIsPlayedOnABlankProfileAndTheOwnRecordStays) {
    const auto& trees = MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir()).skillTrees;
    ASSERT_FALSE(trees.empty());
    PlayerData veteran;
    veteran.level = 12;
    veteran.currentXP = 700;
    for (int b = 0; b < kSkillBranchCount; ++b)
        veteran.branches[std::size_t(b)].assign(trees[0].branches[std::size_t(b)].size(), 1);
    const std::string own = SaveCodec::EncodePlayer(veteran);
    const auto file = SaveLoadManager::PlayerFilePath(trees[0].character);
    std::ofstream(file, std::ios::binary) << own;

    // The last day is a newcomer's, who has no record of their own.
    for (const char* day : {"2026-12-24", "2026-12-25", "2027-03-01"}) {
        SCOPED_TRACE(day);
        const bool newcomer = std::string(day) == "2027-03-01";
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
            for (int n = 0; n < tree->BranchSize(b); ++n)
                EXPECT_EQ(tree->IsSelected(b, n), n == loadout.skills[std::size_t(b)]) << "branch " << b << " node " << n;
        }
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

TEST(DailyLoadout, TheDateAloneChoosesItAndTheDaysDiffer) {
    const auto& trees = MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir()).skillTrees;
    const SkillTreeDesign* tree = &trees.front();
    std::set<std::vector<std::int32_t>> seen;
    std::set<std::uint64_t> seeds;
    DailyDate d = *DailyDate::Parse("2026-01-01");
    for (int i = 0; i < 60; ++i, d = DailyDate::FromDays(d.DaysSinceEpoch() + 1)) {
        const DailyLoadout l = DailyRun::LoadoutFor(d, 1, tree);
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
    EXPECT_GT(seen.size(), 40u) << "the loadouts of two months should mostly differ";
    // Today is the clock's UTC day, whatever the time zone.
    FixedDeviceClock clock;
    clock.nowUnixMillis = 1'798'070'400'000LL + 3'600'000;  // 2026-12-24 01:00 UTC
    clock.offsetMinutes = -300;                                // still the 23rd in New York
    EXPECT_EQ(DailyRun::Today(clock).ToString(), "2026-12-24");
}

}  // namespace
}  // namespace vorna
