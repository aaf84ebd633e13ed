#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorna {

// The game services of the mobile platform: a leaderboard of the best runs and a set of
// achievements. Nothing is shown or reported before Initialize() (on a phone: the sign-in).
class GameServices {
public:
    /// One finished run.
    struct Run {
        std::int32_t distance = 0, kills = 0, streak = 0, experience = 0;
        std::int32_t level = 1;       // the hero's level after the run
        std::int32_t questsDone = 0;  // quests completed so far, all kinds
        std::string character;
        std::int64_t dateMillis = 0;  // when it ended, ms since 1970 UTC; 0 when the clock could not tell
        bool assisted = false;        // played with assist options on
        std::string assists;          // which ones, as the player reads them ("fair rows")
    };
    struct Achievement {
        std::string id, title, description;
        bool unlocked = false;
        std::int64_t dateMillis = 0;
    };

    virtual ~GameServices() = default;
    virtual bool Initialized() const = 0;
    virtual void Initialize() = 0;
    /// Records a run; returns the titles of the achievements it unlocked.
    virtual std::vector<std::string> ReportRun(const Run& run) = 0;
    /// The best runs, furthest first.
    virtual std::vector<Run> Leaderboard() const = 0;
    virtual std::vector<Achievement> Achievements() const = 0;

    /// The service in use: the one of the data folder unless another was installed.
    static GameServices& Current();
    static void Install(GameServices* service);
};

}  // namespace vorna
