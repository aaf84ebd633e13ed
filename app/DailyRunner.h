#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ResultCode.h"
#include "game/daily/DailyBoard.h"

namespace vorna {

// The command line's daily runs: `--daily` lets the bot play the day's run headless and prints
// its result code last; `--verify` replays a code and says whether it is genuine. Both run in
// the storage sandbox, so neither writes a file.
class DailyRunner {
public:
    /// Plays the daily run of `options.date` (today's UTC date when empty); 0, or 2 on bad data.
    static int Play(const Options& options, std::FILE* out = stdout);
    /// Checks a code (`-` reads it from standard input): 0 when genuine, 1 when not, 2 when unreadable.
    static int Verify(const std::string& code, std::FILE* out = stdout);

    /// What a replay of a code found: `why` is "" for a genuine code, else the reason it is not.
    struct Verdict {
        std::string why;
        int status = 1;         // 2: the game's own data could not be loaded
        bool replayed = false;  // the run was played back (distance, kills and landings are its)
        std::int32_t distance = 0, kills = 0;
        std::vector<DailyLanding> landings;
    };
    /// Replays a read code under the daily rules: its day must be one a code can be of by the
    /// device's UTC date, its loadout the day's, its frames end at the run's first game over (or
    /// before it), and the replay must reach the distance and kills it claims.
    static Verdict Check(const ResultCode& code);
    /// The daily board's checker: the entry's code must be genuine, of `date`, and claim the
    /// entry's distance and kills; the entry's landings become the replay's. Nothing while a
    /// daily run is being played.
    static std::optional<std::string> CheckEntry(const DailyDate& date, DailyEntry& entry);
};

}  // namespace vorna
