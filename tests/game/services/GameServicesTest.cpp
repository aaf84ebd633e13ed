// The local game services: the ten furthest runs and the achievements, kept in the data folder,
// and their panels, which do nothing before the services are initialized; the daily board on
// the leaderboard's own tab.
#include "support/ShippedSceneFixture.h"
#include "support/TrustedDailyCodes.h"

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/AssistOptions.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyRun.h"
#include "game/player/ScoreManager.h"
#include "game/services/GameServices.h"
#include "game/services/LocalGameServices.h"
#include "game/skills/SkillTreeBook.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/PanelControls.h"

namespace vorna {
namespace {

constexpr std::int64_t kDate = 1'800'000'000'000;  // 2027-01-15 08:00 UTC

GameServices::Run RunOf(std::int32_t distance, std::int32_t kills = 0, const char* hero = "Knight") {
    GameServices::Run r;
    r.distance = distance;
    r.kills = kills;
    r.character = hero;
    r.dateMillis = kDate + distance;
    return r;
}

bool Unlocked(const GameServices& s, const std::string& id) {
    for (const auto& a : s.Achievements())
        if (a.id == id) return a.unlocked;
    ADD_FAILURE() << "no achievement " << id;
    return false;
}

using LocalGameServicesTest = SceneFixture;

TEST_F(LocalGameServicesTest, KeepsTheTenFurthestRunsAndUnlocksEachAchievementOnce) {
    LocalGameServices services;
    EXPECT_TRUE(services.ReportRun(RunOf(50)).empty());
    EXPECT_TRUE(services.Leaderboard().empty()) << "nothing is kept before the sign-in";
    services.Initialize();
    EXPECT_EQ(services.ReportRun(RunOf(30, 1)), (std::vector<std::string>{"First Steps", "First Blood"}));
    EXPECT_TRUE(services.ReportRun(RunOf(26, 1)).empty()) << "unlocked once";
    for (int d : {5, 120, 70, 8, 90, 12, 300, 44, 61}) services.ReportRun(RunOf(d, 11, "Mage"));
    const auto runs = services.Leaderboard();
    ASSERT_EQ(runs.size(), LocalGameServices::kTopRuns);
    EXPECT_EQ(runs.front().distance, 300);
    EXPECT_EQ(runs.front().character, "Mage");
    EXPECT_EQ(runs.back().distance, 8) << "the shortest of eleven drops out";
    EXPECT_TRUE(Unlocked(services, "far_away"));
    EXPECT_TRUE(Unlocked(services, "slayer")) << "101 kills in all";
    EXPECT_EQ(services.TotalKills(), 101);
    EXPECT_FALSE(Unlocked(services, "veteran"));

    // The next launch reads the same.
    LocalGameServices next;
    next.Initialize();
    ASSERT_EQ(next.Leaderboard().size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(next.Leaderboard()[i].distance, runs[i].distance);
        EXPECT_EQ(next.Leaderboard()[i].dateMillis, runs[i].dateMillis);
    }
    EXPECT_TRUE(Unlocked(next, "first_steps"));
    EXPECT_EQ(next.TotalKills(), 101);
}

// A run played with assist options keeps the mark and the options through a reload; entries of a
// board written before there were assist options read as not assisted.
TEST_F(LocalGameServicesTest, AssistedRunsKeepTheirMark) {
    ASSERT_TRUE(Storage::WriteFileAtomic(
        Storage::DataDir() / LocalGameServices::kLeaderboardFile,
        "{\"runs\": [{\"distance\": 90, \"character\": \"Mage\", \"date\": 5}]}", nullptr));
    LocalGameServices services;
    services.Initialize();
    GameServices::Run assisted = RunOf(120);
    assisted.assisted = true;
    assisted.assists = "calm drain 70 %, fair rows";
    services.ReportRun(assisted);
    services.ReportRun(RunOf(40));
    LocalGameServices next;
    next.Initialize();
    const auto runs = next.Leaderboard();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].assisted);
    EXPECT_EQ(runs[0].assists, "calm drain 70 %, fair rows");
    EXPECT_FALSE(runs[1].assisted) << "the old entry";
    EXPECT_EQ(runs[1].distance, 90);
    EXPECT_FALSE(runs[2].assisted);
    EXPECT_EQ(runs[2].assists, "");
}

TEST_F(LocalGameServicesTest, DamagedFilesAreMovedAsideAndStartAfresh) {
    for (const char* bytes :
         {"not json", "{\"runs\": [{\"distance\": -3, \"character\": \"K\", \"date\": 1}]}",
          "{\"runs\": [{\"distance\": 3, \"character\": \"K\", \"date\": 1, \"assisted\": \"no\"}]}",
          "{\"unlocked\": {\"first_steps\": \"yes\"}}"}) {
        SCOPED_TRACE(bytes);
        for (const char* file : {LocalGameServices::kLeaderboardFile, LocalGameServices::kAchievementsFile})
            ASSERT_TRUE(Storage::WriteFileAtomic(Storage::DataDir() / file, bytes, nullptr));
        LocalGameServices services;
        services.Initialize();
        EXPECT_TRUE(services.Leaderboard().empty());
        EXPECT_FALSE(Unlocked(services, "first_steps"));
        std::size_t aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(Storage::DataDir()))
            aside += e.path().string().find(".damaged-") != std::string::npos;
        EXPECT_GE(aside, 1u);
        for (const auto& e : std::filesystem::directory_iterator(Storage::DataDir()))
            std::filesystem::remove(e.path());
    }
}

// A hostile board nested a million deep is damage like any other; a record whose file cannot be
// read (a folder in its place) plays on in memory and is never written over.
TEST_F(LocalGameServicesTest, DeepOrUnreadableFilesNeverCostARecord) {
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    ASSERT_TRUE(Storage::WriteFileAtomic(
        Storage::DataDir() / LocalGameServices::kLeaderboardFile,
        "{\"runs\":[{\"character\":\"Knight\",\"date\":1,\"distance\":" + deep + "}]}", nullptr));
    std::filesystem::create_directory(Storage::DataDir() / LocalGameServices::kAchievementsFile);
    LocalGameServices services;
    services.Initialize();
    EXPECT_TRUE(services.Leaderboard().empty());
    EXPECT_TRUE(Log::Contains("leaderboard file"));
    EXPECT_FALSE(std::filesystem::exists(Storage::DataDir() / LocalGameServices::kLeaderboardFile))
        << "moved aside";
    services.ReportRun(RunOf(40, 2));
    FileWriter::Flush();
    EXPECT_TRUE(std::filesystem::is_directory(Storage::DataDir() / LocalGameServices::kAchievementsFile));
    EXPECT_TRUE(Unlocked(services, "first_steps")) << "kept in memory";
    LocalGameServices next;
    next.Initialize();
    ASSERT_EQ(next.Leaderboard().size(), 1u) << "the board itself is written anew";
}

// Kills of all runs in a file at the edge of their type stay at it: the next start reads the
// file, rather than finding a negative count and moving the awards aside.
TEST_F(LocalGameServicesTest, TotalKillsStopAtTheirEdge) {
    for (const std::int64_t start : {INT64_MAX, INT64_MAX - 3, INT64_MAX - 10}) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(Storage::WriteFileAtomic(Storage::DataDir() / LocalGameServices::kAchievementsFile,
                                             "{\"totalKills\": " + std::to_string(start) + "}", nullptr));
        LocalGameServices services;
        services.Initialize();
        services.ReportRun(RunOf(10, 7));
        const std::int64_t expected = start > INT64_MAX - 7 ? INT64_MAX : start + 7;
        EXPECT_EQ(services.TotalKills(), expected);
        FileWriter::Flush();
        LocalGameServices next;
        next.Initialize();
        EXPECT_EQ(next.TotalKills(), expected);
        EXPECT_TRUE(Unlocked(next, "first_blood"));
    }
    EXPECT_FALSE(Log::Contains("is damaged"));
}

TEST(GameServicesDate, LocalCalendarDay) {
    FixedDeviceClock clock;
    const DeviceClock* found = DeviceClock::Set(&clock);
    EXPECT_EQ(PanelControls::DateText(kDate), "2027-01-15");
    clock.offsetMinutes = 17 * 60;  // already the next day there
    EXPECT_EQ(PanelControls::DateText(kDate), "2027-01-16");
    clock.offsetMinutes = 0;
    EXPECT_EQ(PanelControls::DateText(1'961'625'600'000), "2032-02-29");
    EXPECT_EQ(PanelControls::DateText(0), "date unknown");
    EXPECT_EQ(PanelControls::DateText(-60'000), "date unknown");
    DeviceClock::Set(found);
}

class GameServicesScreens : public ShippedSceneFixture {
protected:
    // Plays a run to `distance` rows, lets the drain end it and declines the revive.
    void EndARunAt(std::int32_t distance) {
        TapOn(ui().playBtn);
        StepSeconds(0.6f);
        ScoreManager::Instance->UpdateDistance(distance);
        player().CurrentHP = 0.01f;
        StepFrames(2);
        StepSeconds(0.6f);  // the offer takes no press at first
        TapOn(ui().declineBtn);
        StepSeconds(1.5f);
    }
};

TEST_F(GameServicesScreens, ARunShowsOnTheBoardsAndInTheBanner) {
    EndARunAt(40);
    AchievementsPanel& awards = *AchievementsPanel::Instance;
    ASSERT_TRUE(Shown(awards.unlockedBanner));
    EXPECT_NE(awards.bannerText->text.find("First Steps"), std::string::npos);

    LeaderboardPanel& board = *LeaderboardPanel::Instance;
    OpenMenu();
    TapOn(board.openBtn);
    ASSERT_TRUE(Shown(board.leaderboardUI));
    EXPECT_EQ(board.distanceText[0]->text, "40");
    EXPECT_EQ(board.heroText[0]->text, "Knight");
    EXPECT_EQ(board.assistText[0]->text, "") << "a run with no assist option carries no mark";
    EXPECT_EQ(board.distanceText[1]->text, "");
    TapOn(board.closeBtn);
    OpenMenu();
    TapOn(awards.openBtn);
    ASSERT_TRUE(Shown(awards.achievementsUI));
    EXPECT_EQ(awards.titleText[0]->text, "First Steps");
    EXPECT_NE(awards.stateText[0]->text, "locked");
    EXPECT_EQ(awards.stateText[1]->text, "locked");
    TapOn(awards.closeBtn);
    EXPECT_FALSE(Shown(awards.achievementsUI));
}

// The daily board on its own tab: today's runs first, earlier days a tap away, apart from the
// all-time list.
TEST_F(GameServicesScreens, TheDailyTabShowsEachDaysRunsApartFromTheBestRuns) {
    const TrustedDailyCodes codes;
    FixedDeviceClock clock;
    clock.nowUnixMillis = kDate;
    const DeviceClock* found = DeviceClock::Set(&clock);
    const DailyDate today = *DailyDate::Parse("2027-01-15");
    const DailyDate earlier = *DailyDate::Parse("2027-01-10");
    const DailyDate earliest = *DailyDate::Parse("2026-12-24");
    DailyBoard::Add(today, {30, 2, "a", {}});
    DailyBoard::Add(today, {55, 1, "b", {}});
    DailyBoard::Add(earliest, {5, 0, "c", {}});
    DailyBoard::Add(earlier, {12, 4, "d", {}});

    LeaderboardPanel& board = *LeaderboardPanel::Instance;
    OpenMenu();
    TapOn(board.openBtn);
    ASSERT_TRUE(Shown(board.allTimeSection));
    EXPECT_FALSE(Shown(board.dailySection));
    EXPECT_EQ(board.emptyText->text, "No runs yet. Go and hop!");  // daily runs are not on it

    TapOn(board.dailyTab);
    ASSERT_TRUE(Shown(board.dailySection));
    EXPECT_FALSE(Shown(board.allTimeSection));
    EXPECT_EQ(board.dailyDateText->text, "Today, 2027-01-15");
    std::string loadout;
    DailyRun::Choose(today, SkillTreeBook::Of(*scene)->trees, &loadout);
    EXPECT_EQ(board.dailyLoadoutText->text, loadout);
    EXPECT_EQ(board.dailyDistanceText[0]->text, "55");
    EXPECT_EQ(board.dailyKillsText[0]->text, "1");
    EXPECT_EQ(board.dailyDistanceText[1]->text, "30");
    EXPECT_EQ(board.dailyDistanceText[2]->text, "");
    EXPECT_FALSE(board.laterBtn->interactable);

    struct Step {
        Ref<Button> LeaderboardPanel::*button;
        const char* date;
        const char* first;
        bool earlierOpen;
    };
    // An arrow shows only when there is a day to go to: none later than today, none before the oldest.
    EXPECT_FALSE(Shown(board.laterBtn->gameObject()));
    EXPECT_TRUE(Shown(board.earlierBtn->gameObject()));
    const Step steps[] = {{&LeaderboardPanel::earlierBtn, "2027-01-10", "12", true},
                          {&LeaderboardPanel::earlierBtn, "2026-12-24", "5", false},
                          {&LeaderboardPanel::laterBtn, "2027-01-10", "12", true}};
    for (const Step& st : steps) {
        TapOn(board.*st.button);
        EXPECT_EQ(board.dailyDateText->text, st.date);
        EXPECT_EQ(board.dailyDistanceText[0]->text, st.first);
        EXPECT_EQ(Shown(board.earlierBtn->gameObject()), st.earlierOpen);
        EXPECT_TRUE(Shown(board.laterBtn->gameObject()));
    }
    EXPECT_EQ(board.DailyShown(), earlier);

    // A day without runs of its own: today, with nothing on it yet.
    clock.nowUnixMillis = kDate + 86'400'000;
    TapOn(board.allTimeTab);
    TapOn(board.dailyTab);
    EXPECT_EQ(board.dailyDateText->text, "Today, 2027-01-16");
    EXPECT_EQ(board.dailyEmptyText->text, "No daily run yet today.");
    TapOn(board.earlierBtn);
    EXPECT_EQ(board.dailyDateText->text, "2027-01-15");
    EXPECT_EQ(board.dailyEmptyText->text, "");

    // Opened again, the board starts on the best runs.
    TapOn(board.closeBtn);
    OpenMenu();
    TapOn(board.openBtn);
    EXPECT_TRUE(Shown(board.allTimeSection));
    EXPECT_FALSE(Shown(board.dailySection));

    // With today the only day, no arrow shows.
    FileWriter::Flush();
    std::filesystem::remove(DailyBoard::FilePath());
    DailyBoard::Add(*DailyDate::Parse("2027-01-16"), {7, 0, "e", {}});
    TapOn(board.dailyTab);
    EXPECT_EQ(board.dailyDistanceText[0]->text, "7");
    EXPECT_FALSE(Shown(board.earlierBtn->gameObject()));
    EXPECT_FALSE(Shown(board.laterBtn->gameObject()));
    DeviceClock::Set(found);
}

// A run ended with an assist option on is on the board with the mark and the option's name.
TEST_F(GameServicesScreens, AnAssistedRunIsMarkedOnTheBoard) {
    const AssistOptions plain = AssistOptions::Current();
    AssistOptions::Current().fairRows = true;
    EndARunAt(40);
    AssistOptions::Current() = plain;
    LeaderboardPanel& board = *LeaderboardPanel::Instance;
    OpenMenu();
    TapOn(board.openBtn);
    ASSERT_TRUE(Shown(board.leaderboardUI));
    EXPECT_EQ(board.distanceText[0]->text, "40");
    EXPECT_EQ(board.assistText[0]->text, "ASSISTED \u00B7 fair rows");
}

// The options' line is cut after the last whole option that fits, and says so.
TEST(LeaderboardAssistLine, CutsAfterWholeOptions) {
    struct Case {
        const char* assists;
        std::size_t maxChars;
        const char* line;
    };
    const Case cases[] = {
        {"", 40, "ASSISTED"},
        {"fair rows", 40, "ASSISTED \u00B7 fair rows"},
        {"calm drain 50 %, reduced motion, shape marks", 45,
         "ASSISTED \u00B7 calm drain 50 %, reduced motion, \u2026"},
        {"calm drain 50 %, reduced motion, shape marks", 30, "ASSISTED \u00B7 calm drain 50 %, \u2026"},
        {"reduced motion, shape marks", 20, "ASSISTED \u00B7 reduced\u2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeaderboardPanel::AssistLine(c.assists, c.maxChars), c.line) << c.assists;
}

TEST_F(GameServicesScreens, TheControlsDoNothingBeforeTheServicesAreInitialized) {
    LocalGameServices signedOut;
    GameServices::Install(&signedOut);
    OpenMenu();
    TapOn(LeaderboardPanel::Instance->openBtn);
    EXPECT_FALSE(Shown(LeaderboardPanel::Instance->leaderboardUI));
    OpenMenu();
    TapOn(AchievementsPanel::Instance->openBtn);
    EXPECT_FALSE(Shown(AchievementsPanel::Instance->achievementsUI));
    EXPECT_EQ(gm().GameState(), GameState::Prepare);
    GameServices::Install(nullptr);
}

}  // namespace
}  // namespace vorna
