#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/daily/DailyDate.h"

namespace vorna {

// Where the character stood from a frame of a daily run on: the ghost hops along these.
struct DailyLanding {
    std::int32_t frame = 0;
    std::int32_t x = 1;
    std::int32_t y = 0;
    friend bool operator==(const DailyLanding&, const DailyLanding&) = default;
};

// One played daily run on this device.
struct DailyEntry {
    std::int32_t distance = 0;
    std::int32_t kills = 0;
    std::string code;
    std::vector<DailyLanding> landings;
};

// The local board of daily runs, kept apart per date in "daily.json" in the data folder: the
// best runs of each day, best first. The file is a cache of result codes: a run shows only once
// its code was replayed and found genuine (when it is filed, and when it is first read in a
// process), with the replay's own landings for the ghost; one that is not genuine is dropped
// with a log line. Without a checker no run shows. A damaged file is moved aside and the board
// starts empty. Days no true clock can be on (DateTime::Known: a clock set to 1969) have no runs
// and file none.
class DailyBoard {
public:
    static constexpr std::size_t kRunsPerDay = 10;
    static constexpr std::size_t kDays = 60;  // older days are dropped

    /// Replays a run's code: "" when it is a genuine run of `date` with the entry's distance and
    /// kills (its landings are then set to the replay's, and its code to the form it keeps, which
    /// the board writes back), else why not; nothing when it cannot be checked now (the run is
    /// then neither shown nor dropped).
    using Checker = std::function<std::optional<std::string>(const DailyDate& date, DailyEntry& entry)>;
    /// Installs the checker of this world (empty: none); what it found before is forgotten.
    static void SetChecker(Checker checker);

    /// The genuine runs of `date`, best first (longest distance, then most kills).
    static std::vector<DailyEntry> Of(const DailyDate& date);
    /// The dates that have runs, the latest first (their runs are checked when shown).
    static std::vector<DailyDate> Dates();
    /// Files a run under its date once its code is found genuine (false, with a log line, when
    /// it is not); the file writer puts the board on the disk.
    static bool Add(const DailyDate& date, const DailyEntry& entry);
    static std::filesystem::path FilePath();
};

}  // namespace vorna
