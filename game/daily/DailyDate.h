#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorna {

// A calendar day in UTC, the key of a daily run.
struct DailyDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    /// The UTC day an instant falls on.
    static DailyDate FromUnixMillis(std::int64_t unixMillis);
    /// The day of a "YYYY-MM-DD" text (years 2000..9999), or nothing for anything else.
    static std::optional<DailyDate> Parse(std::string_view text);
    /// Days since 1970-01-01.
    std::int64_t DaysSinceEpoch() const;
    static DailyDate FromDays(std::int64_t days);
    /// "YYYY-MM-DD".
    std::string ToString() const;

    friend bool operator==(const DailyDate&, const DailyDate&) = default;
};

}  // namespace vorna
