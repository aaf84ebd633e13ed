#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/FileWriter.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneHash.h"
#include "engine/Storage.h"
#include "game/flow/GameManager.h"
#include "game/player/BotPlayer.h"
#include "game/player/PlayerController.h"
#include "game/scenes/DeathReplay.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/ui/UIManager.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

// The shipped main scene played through its input, each frame recorded as the runner does.
class DeathReplayRun : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SceneCatalog::RegisterAll();
        GameManager::isRestart = false;
        GameManager::GameCount = 0;
        MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    }
    void TearDown() override {
        DeathReplay::Instance().Finish();
        MainSceneBuilder::ForgetData();
        SceneFixture::TearDown();
    }
    void Play() {
        DeathReplay::Instance().Record(kStep, Input::Pending());
        Step();
    }
    // Plays from the start screen until the run ends (the revive offer), with the bot's taps.
    bool PlayUntilTheEnd(std::uint64_t runSeed, bool bot = true, int maxFrames = 60 * 240) {
        Random::Game().Seed(runSeed);
        Random::Looks().Seed(runSeed ^ 0x9E3779B97F4A7C15ull);
        scene->LoadSceneNow("Main");
        if (bot) BotPlayer::Install(*scene, runSeed).slip = 0.1f;  // careless: its runs end
        for (int i = 0; i < maxFrames; ++i) {
            if (i == 30) Input::Pending().PressKey(Key::Confirm);  // the play control
            Play();
            if (DeathReplay::Instance().EndFrame() >= 0 && Time::timeScale() == 0) return true;
        }
        return false;
    }
    // The folder as it stands once the writer has put down what it holds.
    static std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
        FileWriter::Flush();
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::string bytes;
            Storage::ReadFile(e.path(), bytes);
            out[e.path().lexically_relative(dir).string()] = bytes;
        }
        return out;
    }
    // Watches the replay to its end, as the player would (one picture each 60th of a second).
    int Watch() {
        DeathReplay& r = DeathReplay::Instance();
        UIManager::WatchReplay.Raise();
        EXPECT_TRUE(r.Requested());
        EXPECT_TRUE(r.Start());
        int pictures = 0;
        while (r.Frame(kStep, InputFrame{})) ++pictures;
        return pictures;
    }
};

// The replay shows the run's last seconds from the run's own simulation: it reaches the end at
// the same frame, tells the same cause, and leaves the paused game and the data folder as they
// were, byte for byte.
TEST_F(DeathReplayRun, ReplayEndsAsTheRunDidAndChangesNothingThatLasts) {
    ASSERT_TRUE(PlayUntilTheEnd(3));
    DeathReplay& r = DeathReplay::Instance();
    const std::string cause = r.EndName();
    ASSERT_FALSE(cause.empty());
    const auto before = Files(dataDir);
    ASSERT_FALSE(before.empty());
    const std::uint64_t hash = SceneHash::Of(*scene);
    const double clock = Time::time();
    GameManager* gm = GameManager::Instance;

    const int pictures = Watch();
    EXPECT_EQ(r.ReplayedEndName(), cause);
    EXPECT_EQ((long long)r.SimulatedFrames(), r.EndFrame());
    // Five seconds at half speed, then the last picture held.
    EXPECT_NEAR(pictures * kStep, DeathReplay::kShownSeconds / DeathReplay::kSpeed + DeathReplay::kHoldSeconds, 0.2);

    EXPECT_EQ(Files(dataDir), before);
    EXPECT_EQ(SceneHash::Of(*scene), hash);
    EXPECT_EQ(Time::time(), clock);
    EXPECT_EQ(Scene::Active(), scene.get());
    EXPECT_EQ(GameManager::Instance, gm);
    // The paused game goes on as before: declining ends the run as usual.
    gm->Death();
    StepFrames(90);
    EXPECT_EQ(gm->GameState(), GameState::GameOver);
}

TEST_F(DeathReplayRun, ATapSkipsTheReplay) {
    ASSERT_TRUE(PlayUntilTheEnd(4));
    DeathReplay& r = DeathReplay::Instance();
    const std::uint64_t hash = SceneHash::Of(*scene);
    r.Request();
    ASSERT_TRUE(r.Start());
    EXPECT_TRUE(r.Frame(kStep, InputFrame{}));
    InputFrame tap;
    tap.AddTouch(0, TouchPhase::Began, {360, 640});
    EXPECT_FALSE(r.Frame(kStep, tap));
    EXPECT_FALSE(r.Running());
    EXPECT_EQ(SceneHash::Of(*scene), hash);
}

// Over runs that end in different ways (the bot's runs, and one where nobody hops), the replay
// reaches the end at the same frame and names what ended each one as the run did.
TEST_F(DeathReplayRun, TheReplayShowsTheRightCauseForEachWayARunEnds) {
    std::set<std::string> seen;
    for (std::uint64_t s = 0; s <= 30; ++s) {
        SCOPED_TRACE("seed " + std::to_string(s));
        scene.reset();
        Time::Reset();
        Input::Reset();
        scene = std::make_unique<Scene>();
        GameManager::isRestart = false;
        if (!PlayUntilTheEnd(s, s > 0)) continue;
        DeathReplay& r = DeathReplay::Instance();
        const std::string cause = r.EndName();
        Watch();
        EXPECT_EQ(r.ReplayedEndName(), cause);
        EXPECT_EQ((long long)r.SimulatedFrames(), r.EndFrame());
        seen.insert(cause);
    }
    std::string list;
    for (const auto& c : seen) list += c + "; ";
    for (const char* cause : {"Hit points ran out", "Lance", "Thorny pit"}) EXPECT_TRUE(seen.count(cause)) << list;
    EXPECT_TRUE(seen.count("Claw") || seen.count("Skull")) << "an enemy ended a run: " << list;
    std::printf("causes seen: %s\n", list.c_str());
}

// The names a player reads for each way a run ends, from the character's own account.
TEST_F(DeathReplayRun, EachWayARunEndsHasItsName) {
    struct Case {
        const char* how;
        std::function<void(PlayerController&)> end;
        const char* name;
    };
    const Case cases[] = {
        {"drain", [](PlayerController& p) { p.CurrentHP = 0.01f; }, "Hit points ran out"},
        {"drain while poisoned",
         [](PlayerController& p) {
             p.BleedIndex = 2;
             p.CurrentHP = 0.01f;
         },
         "Poison"},
        {"sandy pit", [](PlayerController& p) { p.DoPullDown(0.05f); }, "Sandy pit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        scene.reset();
        Time::Reset();
        scene = std::make_unique<Scene>();
        scene->LoadSceneNow("Main");
        Step();
        GameManager::Instance->StartGame();
        StepFrames(40);
        c.end(*PlayerController::ins);
        StepFrames(10);
        EXPECT_EQ(PlayerController::ins->runEnd.name, c.name);
    }
    for (auto [type, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"LanceGround", "Lance"}, {"Lance", "Lance"}, {"Pit", "Pit"}, {"ThornyPit", "Thorny pit"},
             {"DeathPit", "Death pit"}, {"Arrow", "Arrow"}, {"Skull", "Skull"}})
        EXPECT_EQ(PlayerController::RunEndName(type), name);
}

}  // namespace
}  // namespace vorna
