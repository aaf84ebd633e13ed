#pragma once
#include <filesystem>
#include <map>

#include "game/services/GameServices.h"

namespace vorna {

// The desktop game services: the ten furthest runs of this device ("leaderboard.json") and the
// achievements ("achievements.json", with the kills of all runs), kept in the data folder.
// Each achievement unlocks once and keeps the date it did. A damaged file is moved aside and
// that record starts afresh.
class LocalGameServices final : public GameServices {
public:
    static constexpr const char* kLeaderboardFile = "leaderboard.json";
    static constexpr const char* kAchievementsFile = "achievements.json";
    static constexpr std::size_t kTopRuns = 10;

    /// True once the files of the data folder in use were read.
    bool Initialized() const override;
    /// Reads the files of the data folder in use.
    void Initialize() override;
    std::vector<std::string> ReportRun(const Run& run) override;
    std::vector<Run> Leaderboard() const override { return runs_; }
    std::vector<Achievement> Achievements() const override;
    std::int64_t TotalKills() const { return totalKills_; }

private:
    void Save() const;
    bool initialized_ = false;
    std::filesystem::path dir_;
    std::vector<Run> runs_;
    std::map<std::string, std::int64_t> unlocked_;  // id → date
    std::int64_t totalKills_ = 0;
    bool boardHeld_ = false, awardsHeld_ = false;  // the file could not be read: not written over
};

}  // namespace vorna
