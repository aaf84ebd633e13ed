// The window's daily run, driven without a window: DAILY pressed after a normal run in the same
// process (the coin and score keepers already alive, the clock already running) still gives a
// code that another process finds genuine; it pays its coins and files the run on the board, and
// the player's own save is left as it was. Watching that code back changes no file at all.
#include <gtest/gtest.h>

#include "support/TestDir.h"
#include "support/VornaProcess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/DailyWindow.h"
#include "engine/FileWriter.h"
#include "engine/DeviceClock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/ui/DailyPanel.h"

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
    DeviceClock::Set(&clock);
    SceneCatalog::RegisterAll();
    MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());
    Time::Reset();
    Input::Reset();
    const Vec2 screen{720, 1280};
    Input::Pending().screen = screen;
    GameManager::isRestart = false;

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

        DailyPanel::PlayRequested.Raise();
        for (int i = 0; i < 60 * 60 * 5 && code.empty(); ++i) {
            step(true);
            if (DailyPanel* panel = DailyPanel::Instance; panel && panel->bodyText) {
                const std::string& body = panel->bodyText->text;
                const std::size_t at = body.find("vorna1:");
                if (at != std::string::npos)
                    for (char c : body.substr(at))
                        if (c != '\n') code += c;
            }
        }
        ASSERT_FALSE(code.empty()) << "the daily run never ended";
        EXPECT_GE(CoinManager::Instance->Coins(), 50);
        EXPECT_EQ(ReadBytes(SaveLoadManager::PlayerFilePath("Knight")), ownSave);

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

        // PLAY AGAIN loads the scene anew: the player's own files again.
        GameManager::Instance->RestartGame(0.2f);
        for (int i = 0; i < 30; ++i) step(false);
        EXPECT_FALSE(Storage::InSandbox());
        EXPECT_EQ(SnapshotFiles(dir), before);
        EXPECT_EQ(Prefs::GetInt(CoinManager::PPK_COINS), coins);
        const auto runs = DailyBoard::Of(*DailyDate::Parse("2026-12-24"));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].code, code);
        EXPECT_FALSE(runs[0].landings.empty());
    }
    DeviceClock::Set(nullptr);

    const VornaProcess checked = RunVorna("--verify '" + code + "'");
    const std::string& out = checked.out;
    EXPECT_EQ(checked.status, 0) << out;
    EXPECT_NE(out.find("genuine\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("not genuine"), std::string::npos) << out;
    EXPECT_EQ(out.find("distance 0\n"), std::string::npos) << "a run that went somewhere: " << out;
}

}  // namespace
}  // namespace vorna
