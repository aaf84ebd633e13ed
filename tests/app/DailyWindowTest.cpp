// The window's daily run, driven without a window: DAILY pressed after a normal run in the same
// process (the coin and score keepers already alive, the clock already running) still gives a
// code that another process finds genuine; it pays its coins, banks its experience into the
// day's hero's own record (once more after the double-experience video), files the run on the board, and the
// save of the hero the player plays is left as it was. Coins and settings changed on its game-over screen
// reach the player's prefs. Watching that code back changes no file at all. After a later run, MAIN MENU
// leads back to the start screen, where DAILY starts the day's run again.
#include <gtest/gtest.h>

#include "support/TestDir.h"
#include "support/VornaProcess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/DailyWindow.h"
#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyGhost.h"
#include "game/daily/DailyRun.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/ServiceInbox.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CoinManager.h"
#include "game/player/LevelRule.h"
#include "game/player/ScoreManager.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveLoadManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/GameServices.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/DoubleExperienceControl.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/SettingsPanel.h"

#include <nlohmann/json.hpp>

namespace vorna {
namespace {

namespace fs = std::filesystem;

TEST(DailyWindowTest, ADailyRunAfterANormalOneGivesAGenuineCodeAndPaysItsCoins) {
    Log::SetEcho(false);
    const fs::path dir = TestDir("daily-window");
    fs::remove_all(dir);
    Storage::SetDataDir(dir);
    Prefs::Reload();
    FixedDeviceClock clock;
    clock.nowUnixMillis = 1'798'070'400'000LL + 5 * 3'600'000;  // 2026-12-24 05:00 UTC
    const DeviceClock* found = DeviceClock::Set(&clock);
    SceneCatalog::RegisterAll();
    MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());
    const Vec2 screen{720, 1280};
    Input::Pending().screen = screen;

    std::string code;
    {
        Scene scene;
        scene.LoadSceneNow("Main");
        DailyWindow daily(scene);
        long long frame = 0;
        auto step = [&](bool taps) {
            InputFrame& pending = Input::Pending();
            pending.screen = screen;
            float dt = 1.0f / 60.0f;
            if (taps && frame % 12 == 0)
                pending.AddTouch(0, TouchPhase::Began, {screen.x * ((frame / 12) % 2 ? 0.25f : 0.75f), 640});
            else if (taps && frame % 12 == 1)
                pending.AddTouch(0, TouchPhase::Ended, {360, 640});
            daily.BeforeFrame(dt, pending);
            scene.Step(dt);
            daily.AfterFrame();
            ++frame;
        };
        // A normal run first, with a few hops.
        for (int i = 0; i < 5; ++i) step(false);
        GameManager::Instance->StartGame();
        for (int i = 0; i < 200; ++i) step(true);
        CoinManager::Instance->AddCoins(50);  // the player's own balance
        FileWriter::Flush();                  // the run's save is on the disk, not on its way
        const std::string ownSave = ReadBytes(SaveLoadManager::PlayerFilePath("Knight"));

        const auto& trees = MainSceneBuilder::LoadData().skillTrees;
        const DailyDate day = *DailyDate::Parse("2026-12-24");
        const std::string hero = DailyRun::CharacterName(trees, DailyRun::Choose(day, trees).character);
        ASSERT_NE(hero, "Knight") << "the day's hero is not the one the player plays";
        DailyPanel::PlayRequested.Raise();
        bool gotExperience = false;
        for (int i = 0; i < 60 * 60 * 5 && code.empty(); ++i) {
            step(true);
            if (!gotExperience && DailyRun::Active() && ScoreManager::Instance) {
                ScoreManager::Instance->Exp += 800;  // as if from kills: enough for two levels
                gotExperience = true;
            }
            if (DailyPanel* panel = DailyPanel::Instance) {
                const std::string& body = panel->body;
                const std::size_t at = body.find("vorna3:");
                if (at != std::string::npos)
                    for (char c : body.substr(at))
                        if (c != '\n') code += c;
            }
        }
        ASSERT_FALSE(code.empty()) << "the daily run never ended";
        EXPECT_GE(CoinManager::Instance->Coins(), 50);
        EXPECT_EQ(ReadBytes(SaveLoadManager::PlayerFilePath("Knight")), ownSave);

        // The run's experience, banked once into the hero's real record by the level rule.
        FileWriter::Flush();
        const SaveCodec::Decoded banked =
            SaveCodec::Decode(ReadBytes(SaveLoadManager::PlayerFilePath(hero)), clock);
        ASSERT_EQ(banked.kind, SaveCodec::Decoded::Kind::Player);
        std::int32_t level = 1, xp = ScoreManager::Instance->Exp;
        const std::int32_t points = LevelRule::Apply(level, xp, 250, 30);
        EXPECT_GE(level, 3);
        EXPECT_EQ(banked.player.level, level);
        EXPECT_EQ(banked.player.currentXP, xp);
        EXPECT_EQ(banked.player.skillPoint, points);
        EXPECT_NE(DailyPanel::Instance->bodyText->text.find("experience for the " + hero), std::string::npos);
        EXPECT_TRUE(GameServices::Current().Leaderboard().empty())
            << "a daily result is kept on its own board";

        // The double-experience video on its results banks the run's experience once more, once.
        for (int i = 0; i < 120; ++i) step(false);  // the results come up
        DoubleExperienceControl::Instance->WatchForDoubleExperience();
        ASSERT_TRUE(SimulatedAdService::Default().Pending());
        SimulatedAdService::Default().Watch();
        ServiceInbox::DeliverPending();
        step(false);
        AndroidAdBridge::Rewarded.Raise(1);  // a repeated answer pays nothing more
        FileWriter::Flush();
        xp = Mathf::SaturatingAdd(xp, ScoreManager::Instance->Exp);
        const std::int32_t morePoints = LevelRule::Apply(level, xp, 250, 30);
        const SaveCodec::Decoded doubled =
            SaveCodec::Decode(ReadBytes(SaveLoadManager::PlayerFilePath(hero)), clock);
        EXPECT_EQ(doubled.player.level, level);
        EXPECT_EQ(doubled.player.currentXP, xp);
        EXPECT_EQ(doubled.player.skillPoint, points + morePoints);
        EXPECT_NE(DailyPanel::Instance->bodyText->text.find("(x2)"), std::string::npos);

        // On its game-over screen: a reward's coins reach the prefs file at once, a setting by the next
        // screen.
        CoinManager::Instance->AddCoins(25);
        FileWriter::Flush();
        EXPECT_EQ(nlohmann::json::parse(ReadBytes(dir / "prefs.json")).value(CoinManager::PPK_COINS, 0),
                  CoinManager::Instance->Coins());

        // The finished run's scene is still up: whatever it saves now stays off the disk.
        EXPECT_TRUE(Storage::InSandbox());
        Storage::WriteFileAtomic(SaveLoadManager::PlayerFilePath("Knight"), "blank profile", nullptr);
        EXPECT_EQ(ReadBytes(SaveLoadManager::PlayerFilePath("Knight")), ownSave);

        // Watching it back: the same run, judged genuine, and not one byte changes.
        const auto before = SnapshotFiles(dir);
        const int coins = CoinManager::Instance->Coins();
        daily.Watch(code);
        std::string verdict;
        for (int i = 0; i < 60 * 60 * 5 && verdict.empty(); ++i) {
            step(true);  // the player's taps go nowhere while a code plays
            const std::string& title = DailyPanel::Instance->titleText->text;
            if (title.find("enuine") != std::string::npos) verdict = title;
        }
        EXPECT_EQ(verdict.rfind("Genuine: 2026-12-24", 0), 0u) << verdict;
        EXPECT_EQ(SnapshotFiles(dir), before);
        EXPECT_EQ(CoinManager::Instance->Coins(), coins);

        daily.Watch(code.substr(0, code.size() - 3));
        EXPECT_NE(DailyPanel::Instance->noteText->text.find("Not genuine: damaged"), std::string::npos);

        // PLAY AGAIN loads the scene anew: the player's own files again, with the setting changed on the way.
        ASSERT_TRUE(SettingsPanel::GhostOn());
        SettingsPanel::Instance->ToggleGhost();
        GameManager::Instance->RestartGame(0.2f);
        for (int i = 0; i < 30; ++i) step(false);
        EXPECT_FALSE(Storage::InSandbox());
        auto after = SnapshotFiles(dir);
        EXPECT_EQ(nlohmann::json::parse(after["prefs.json"]).value(DailyGhost::kPrefGhost, 1), 0);
        after.erase("prefs.json");
        auto beforeSaves = before;
        beforeSaves.erase("prefs.json");
        EXPECT_EQ(after, beforeSaves);
        EXPECT_EQ(Prefs::GetInt(CoinManager::PPK_COINS), coins);
        EXPECT_FALSE(SettingsPanel::GhostOn());
        ASSERT_EQ(SaveCodec::Decode(ReadBytes(SaveLoadManager::PlayerFilePath(hero)), clock).player,
                  doubled.player);
        const auto runs = DailyBoard::Of(*DailyDate::Parse("2026-12-24"));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].code, code);
        EXPECT_FALSE(runs[0].landings.empty());

        // A run ends; MAIN MENU on its results leads to the start screen, where DAILY plays the day's run.
        GameManager::Instance->StartGame();
        step(false);
        GameManager::Instance->Death();
        for (int i = 0; i < 240; ++i) step(false);  // the results come up after a short pause
        ASSERT_EQ(GameManager::Instance->GameState(), GameState::GameOver);
        GameObject* home = scene.Find("HomeBtn");
        ASSERT_TRUE(home && home->activeInHierarchy());
        home->GetComponent<Button>()->Click();
        for (int i = 0; i < 5; ++i) step(false);
        ASSERT_EQ(GameManager::Instance->GameState(), GameState::Prepare);
        ASSERT_TRUE(DailyPanel::Instance && DailyPanel::Instance->startControls->activeInHierarchy());
        scene.Find("DailyBtn")->GetComponent<Button>()->Click();
        for (int i = 0; i < 5; ++i) step(false);
        EXPECT_EQ(DailyRun::Active(), day);
        EXPECT_EQ(GameManager::Instance->GameState(), GameState::Playing);
    }
    DeviceClock::Set(found);

    const VornaProcess checked = RunVorna("--verify '" + code + "'");
    const std::string& out = checked.out;
    EXPECT_EQ(checked.status, 0) << out;
    EXPECT_NE(out.find("genuine\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("not genuine"), std::string::npos) << out;
    EXPECT_EQ(out.find("distance 0\n"), std::string::npos) << "a run that went somewhere: " << out;
}

// The daily board in the window shows only runs whose codes replay to them: a forged entry in
// the file is on neither the start screen nor the DAILY tab, and the run just played is on the
// DAILY tab of its own results.
TEST(DailyWindowTest, TheBoardShowsOnlyGenuineRunsAndTheRunJustPlayedOnItsResults) {
    Log::SetEcho(false);
    const fs::path dir = TestDir("daily-window-board");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "daily.json")
        << R"({"days":{"2026-12-24":[{"distance":99999,"kills":0,"code":"not a code at all"}]}})";
    Storage::SetDataDir(dir);
    Prefs::Reload();
    FixedDeviceClock clock;
    clock.nowUnixMillis = 1'798'070'400'000LL + 5 * 3'600'000;  // 2026-12-24 05:00 UTC
    const DeviceClock* found = DeviceClock::Set(&clock);
    SceneCatalog::RegisterAll();
    MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());
    Time::Reset();
    Input::Reset();
    const Vec2 screen{720, 1280};
    Input::Pending().screen = screen;
    GameManager::isRestart = false;
    std::int32_t best = -1;
    {
        Scene scene;
        scene.LoadSceneNow("Main");
        DailyWindow daily(scene);
        long long frame = 0;
        auto step = [&] {
            InputFrame& pending = Input::Pending();
            pending.screen = screen;
            float dt = 1.0f / 60.0f;
            // Hops to the right now and then, so the run gets somewhere before it ends.
            if (frame % 40 == 0)
                pending.AddTouch(0, TouchPhase::Began, {540, 640});
            else if (frame % 40 == 1)
                pending.AddTouch(0, TouchPhase::Ended, {540, 640});
            daily.BeforeFrame(dt, pending);
            scene.Step(dt);
            daily.AfterFrame();
            ++frame;
        };
        for (int i = 0; i < 5; ++i) step();
        ASSERT_TRUE(DailyPanel::Instance);
        EXPECT_EQ(DailyPanel::Instance->noteText->text.find("99999"), std::string::npos)
            << DailyPanel::Instance->noteText->text;
        LeaderboardPanel* board = LeaderboardPanel::Instance;
        ASSERT_TRUE(board);
        board->ShowDaily();
        EXPECT_EQ(board->dailyDistanceText[0]->text, "");
        EXPECT_EQ(board->dailyEmptyText->text, "No daily run yet today.");

        DailyPanel::PlayRequested.Raise();
        for (int i = 0; i < 60 * 60 * 5 && DailyPanel::Instance && DailyPanel::Instance->body.empty(); ++i)
            step();
        ASSERT_FALSE(DailyPanel::Instance->body.empty()) << "the daily run never ended";
        const std::int32_t distance = ScoreManager::Instance->Distance;
        EXPECT_EQ(DailyPanel::Instance->titleText->text.find("best today"), std::string::npos)
            << "a forged run is no best to beat";
        board = LeaderboardPanel::Instance;
        ASSERT_TRUE(board);
        board->ShowDaily();
        EXPECT_EQ(board->dailyDistanceText[0]->text, std::to_string(distance));
        EXPECT_EQ(board->dailyDistanceText[1]->text, "");
        EXPECT_EQ(board->dailyEmptyText->text, "");
        best = distance;
    }
    {
        // The next launch replays the board's code (on its start screen, inside a frame) before
        // it shows the run.
        Input::Reset();
        Input::Pending().screen = screen;
        GameManager::isRestart = false;
        Scene scene;
        scene.LoadSceneNow("Main");
        DailyWindow daily(scene);
        for (int i = 0; i < 5; ++i) {
            float dt = 1.0f / 60.0f;
            daily.BeforeFrame(dt, Input::Pending());
            scene.Step(dt);
            daily.AfterFrame();
        }
        ASSERT_TRUE(DailyPanel::Instance);
        EXPECT_EQ(DailyPanel::Instance->noteText->text,
                  "Your best daily today: distance " + std::to_string(best));
        EXPECT_EQ(GameManager::Instance->GameState(), GameState::Prepare)
            << "the replay left the game as it was";
        EXPECT_EQ(DailyRun::Active(), std::nullopt);
    }
    FileWriter::Flush();
    const auto file = nlohmann::json::parse(ReadBytes(dir / "daily.json"));
    ASSERT_EQ(file["days"]["2026-12-24"].size(), 1u);
    EXPECT_NE(file["days"]["2026-12-24"][0]["code"], "not a code at all");
    DeviceClock::Set(found);
}

}  // namespace
}  // namespace vorna
