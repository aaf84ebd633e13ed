// The daily run inside the real main scene: the day's loadout is what the skill tree selects,
// on a blank profile, whatever the player's own record holds, and the record is left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/daily/DailyGhost.h"
#include "game/daily/DailyRules.h"
#include "game/daily/DailyRun.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CharacterSelection.h"
#include "game/player/DefaultCharacterSelection.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveLoadManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/skills/SkillTreeController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class DailyRunScene : public ShippedSceneFixture {
protected:
    DailyRunScene() : ShippedSceneFixture(false) {}
    void SetUp() override { ShippedSceneFixture::SetUp(); }
    void TearDown() override {
        scene.reset();
        DailyRun::Leave();
        CharacterSelection::Current().Select(
            0);  // a daily run chose the day's hero; the next tests play the first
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

    // The run stops the clock at its day and hands back whichever clock it found.
    FixedDeviceClock before;
    before.nowUnixMillis = 1'800'000'000'000LL;
    const DeviceClock* found = DeviceClock::Set(&before);

    // The last day is a newcomer's, who has no record of their own.
    for (const char* day : {"2026-12-24", "2026-12-25", "2027-03-01"}) {
        SCOPED_TRACE(day);
        const bool newcomer = std::string(day) == "2027-03-01";
        if (newcomer) std::filesystem::remove(file);
        scene.reset();
        const DailyLoadout loadout = DailyRun::Enter(*DailyDate::Parse(day), trees);
        EXPECT_EQ(DailyRun::Today(DeviceClock::Current()), *DailyDate::Parse(day));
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
                EXPECT_EQ(tree->IsSelected(b, n), n == loadout.skills[std::size_t(b)])
                    << "branch " << b << " node " << n;
        }
        scene.reset();
        DailyRun::Leave();
        EXPECT_EQ(&DeviceClock::Current(), &before);
        if (newcomer) {
            EXPECT_FALSE(std::filesystem::exists(file));
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str(), own);
    }
    DeviceClock::Set(found);
}

TEST_F(DailyRunScene, TheRulesKeepTheLandingsAndTheGhostHopsAlongThem) {
    const auto& trees = MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir()).skillTrees;
    scene.reset();
    GameManager::isRestart = true;
    DailyRun::Enter(*DailyDate::Parse("2026-12-24"), trees);
    scene = std::make_unique<Scene>();
    scene->LoadSceneNow("Main");
    DailyRules& rules = DailyRules::Install(*scene);
    // The ghost of a run that hopped right at frame 60 and left at frame 120.
    DailyGhost& ghost = DailyGhost::Install(*scene, {{0, 1, 0}, {60, 2, 1}, {120, 1, 2}});
    StepFrames(5);
    const GameObject* body = scene->FindWithTag("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(ghost.GetComponent<MeshRenderer>()->model, body->GetComponent<MeshRenderer>()->model);
    EXPECT_EQ(ghost.gameObject()->tag, "Untagged");
    EXPECT_EQ(ghost.transform().lossyScale().x, body->transform.lossyScale().x);
    EXPECT_FLOAT_EQ(ghost.transform().position().z, 0.0f);
    // Its hops take the character's hop time in fixed steps, whatever the window's frame rate.
    const float hop = ghost.hopFrames;
    EXPECT_NEAR(hop, PlayerController::ins->timeJump * 60.0f, 0.01f);
    StepFrames(46);  // frame 50: on the way to (2, 1)
    const float t = (50.0f - (60.0f - hop)) / hop;
    EXPECT_NEAR(ghost.transform().position().x, 3.0f * t, 0.01f);
    EXPECT_NEAR(ghost.transform().position().z, 3.0f * t, 0.01f);
    EXPECT_GT(ghost.transform().position().y, body->transform.position().y + 1.0f);
    StepFrames(15);  // frame 65: landed
    EXPECT_NEAR(ghost.transform().position().x, 3.0f, 0.01f);
    EXPECT_NEAR(ghost.transform().position().z, 3.0f, 0.01f);
    StepFrames(60);
    EXPECT_NEAR(ghost.transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(ghost.transform().position().z, 6.0f, 0.01f);

    // The rules saw where the character stood: it starts in the middle lane of row 0.
    ASSERT_FALSE(rules.landings.empty());
    EXPECT_EQ(rules.landings.front(), (DailyLanding{0, 1, 0}));
    EXPECT_EQ(rules.frames, 126);
}

// A daily run's experience lands in the real record of the day's hero by the game's own level
// rule, and the record reads back in the main scene as the game's own saves do.
TEST_F(DailyRunScene, ItsExperienceIsBankedIntoTheHerosOwnRecord) {
    const auto& trees = MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir()).skillTrees;
    ASSERT_GE(trees.size(), 2u);
    const DailyLoadout loadout{1, {0, 0, 0, 0, 0}};
    const std::string hero = trees[1].character;
    const auto file = SaveLoadManager::PlayerFilePath(hero);
    auto loadHero = [&] {
        scene.reset();
        Prefs::SetString(DefaultCharacterSelection::kChoicePref, hero);
        CharacterSelection& characters = CharacterSelection::Current();
        for (int i = 0; i < characters.Count(); ++i)
            if (characters.Name(i) == hero) characters.Select(i);
        scene = std::make_unique<Scene>();
        scene->LoadSceneNow("Main");
        StepFrames(10);  // the model and its skill tree are built a few frames in
        FileWriter::Flush();
    };

    // The record the game itself starts for a hero never played, and the one a daily run starts.
    loadHero();
    const std::int64_t step = GameManager::Instance->experienceUp;
    const std::int32_t levelMax = GameManager::Instance->levelMax;
    ASSERT_EQ(step, 250);
    ASSERT_EQ(levelMax, 30);
    const std::optional<PlayerData> fresh = SaveLoadManager::LoadPlayer(hero);
    ASSERT_TRUE(fresh);
    scene.reset();
    std::filesystem::remove(file);
    const DailyBanked banked = DailyRun::BankExperience(loadout, 800, trees, step, levelMax);
    FileWriter::Flush();
    EXPECT_EQ(banked.character, hero);
    EXPECT_EQ(banked.levelBefore, 1);
    EXPECT_EQ(banked.levelAfter, 3);
    const std::optional<PlayerData> record = SaveLoadManager::LoadPlayer(hero);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->branches, fresh->branches);
    EXPECT_EQ(record->level, 3);
    EXPECT_EQ(record->currentXP, 50);  // 800 - 250 - 500
    EXPECT_EQ(record->skillPoint, fresh->skillPoint + 2);
    loadHero();
    EXPECT_EQ(PlayerController::ins->Level, 3);
    EXPECT_EQ(PlayerController::ins->CurrentXP, 50);
    EXPECT_EQ(PlayerController::ins->SkillTree()->SkillPoint(), fresh->skillPoint + 2);
    scene.reset();

    struct Case {
        const char* what;
        std::int32_t level, xp, points, experience;
        std::int32_t wantLevel, wantXP, wantPoints;
    };
    const Case cases[] = {
        {"stops at the top level and keeps the rest", 29, 100, 4, 250 * 29 + 250 * 30, 30, 100 + 250 * 30, 5},
        {"at the top level experience only adds up", 30, 5, 0, 100, 30, 105, 0},
        {"saturates instead of wrapping", 30, 2'000'000'000, 0, 2'000'000'000, 30, 2'147'483'647, 0},
        {"numbers from outside are read as the game loads them", 0, -40, -3, 250, 2, 0, 1},
        {"a run without experience changes nothing", 7, 12, 2, 0, 7, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData own;
        own.level = c.level;
        own.currentXP = c.xp;
        own.skillPoint = c.points;
        own.bestDistance = 321;
        own.branches = fresh->branches;
        own.branches[2].assign(own.branches[2].size(), 1);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << SaveCodec::EncodePlayer(own);
        DailyRun::BankExperience(loadout, c.experience, trees, step, levelMax);
        FileWriter::Flush();
        const std::optional<PlayerData> got = SaveLoadManager::LoadPlayer(hero);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->level, c.wantLevel);
        EXPECT_EQ(got->currentXP, c.wantXP);
        EXPECT_EQ(got->skillPoint, c.wantPoints);
        EXPECT_EQ(got->bestDistance, 321);  // a daily result has a board of its own
        EXPECT_EQ(got->branches, own.branches);
    }
}

TEST(DailyLoadout, TheDateAloneChoosesItAndTheDaysDiffer) {
    SceneCatalog::RegisterAll();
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
    clock.offsetMinutes = -300;                             // still the 23rd in New York
    EXPECT_EQ(DailyRun::Today(clock).ToString(), "2026-12-24");
}

}  // namespace
}  // namespace vorna
