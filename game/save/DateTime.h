#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vorna {

class DeviceClock;

// A point in time as the game keeps it: the instant in unix milliseconds, plus the device's
// offset from UTC at the moment the value was made or read, which gives its local reading.
// Comparisons and durations use the instant only, so a change of time zone moves nothing.
struct DateTime {
    std::int64_t unixMillis = 0;
    int utcOffsetMinutes = 0;

    // The local calendar reading of the instant.
    struct Parts {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    };

    /// Now, from the device clock.
    static DateTime Now(const DeviceClock& clock);

    // The instants a clock on a device running this game can truly read: from the start of the
    // year the game was made to the end of 2099 (UTC). A reading outside them (a clock set to 1969, to 2150)
    // is a clock set wrong, and the time it gives is unknown: the game starts no wait from it, keeps none of
    // its dates and takes nothing away because of it.
    static constexpr std::int64_t kEarliestKnownMillis = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
    static constexpr std::int64_t kLatestKnownMillis = 4'102'444'799'999;    // 2099-12-31 23:59:59.999 UTC
    static constexpr bool Known(std::int64_t unixMillis) {
        return unixMillis >= kEarliestKnownMillis && unixMillis <= kLatestKnownMillis;
    }
    /// The device clock's instant when it is a known one, else nothing.
    static std::optional<std::int64_t> KnownNowMillis(const DeviceClock& clock);
    /// The instant, seen in the device's time zone at that instant.
    static DateTime FromUnixMillis(std::int64_t unixMillis, const DeviceClock& clock);
    /// A local wall-clock reading in the device's zone (for stored times that carry no zone).
    static DateTime FromLocalParts(const Parts& local, const DeviceClock& clock);

    /// The local reading (instant + offset).
    Parts Local() const;
    /// ISO 8601 local time with its offset, e.g. "2026-12-23T13:05:00+01:00" (milliseconds only
    /// when there are any).
    std::string ToIso8601() const;

    // 100-nanosecond ticks since 0001-01-01 00:00 UTC, the unit of the save files.
    static constexpr std::int64_t kTicksPerMilli = 10000;
    static constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
    static constexpr std::int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    /// The instant as UTC ticks, clamped to 0001-01-01 .. 9999-12-31.
    std::int64_t UtcTicks() const;
    /// Unix milliseconds of UTC ticks (rounded down to the millisecond).
    static std::int64_t UnixMillisFromTicks(std::int64_t ticks);

    /// Days since 1970-01-01 of a proleptic Gregorian date, and back.
    static std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
    static void CivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day);

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace vorna
