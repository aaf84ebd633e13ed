#pragma once
#include <cstdint>
#include <filesystem>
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
// best runs of each day, best first. A damaged file is moved aside and the board starts empty.
// Days no true clock can be on (DateTime::Known: a clock set to 1969) have no runs and file none.
class DailyBoard {
public:
    static constexpr std::size_t kRunsPerDay = 10;
    static constexpr std::size_t kDays = 60;  // older days are dropped

    /// The runs of `date`, best first (longest distance, then most kills).
    static std::vector<DailyEntry> Of(const DailyDate& date);
    /// The dates that have runs, the latest first.
    static std::vector<DailyDate> Dates();
    /// Files a run under its date; the file writer puts the board on the disk.
    static void Add(const DailyDate& date, const DailyEntry& entry);
    static std::filesystem::path FilePath();
};

}  // namespace vorna
