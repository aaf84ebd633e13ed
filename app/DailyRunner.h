#pragma once
#include <cstdio>
#include <string>

#include "app/CommandLine.h"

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
};

}  // namespace vorna
