/*
 * Converts instants in unix milliseconds to and from local calendar readings and 100-nanosecond
 * ticks, and writes them as ISO text. A value made from the clock takes the offset valid at its
 * own instant; the local reading adds that offset and splits the sum into a day number and a time
 * of day. Divisions that may meet a negative count round down, which keeps dates before 1970
 * right.
 */
#include "game/save/DateTime.h"

#include "engine/DeviceClock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vorna {
namespace {
constexpr std::int64_t kMillisPerDay = 86400000;

// Plain division rounds toward zero, which would put -1 ms on day 0. Here the remainder is not
// zero and the signs differ, so the result is -1, the day before 1970-01-01.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

DateTime DateTime::Now(const DeviceClock& clock) {
    return FromUnixMillis(clock.NowUnixMillis(), clock);
}

std::optional<std::int64_t> DateTime::KnownNowMillis(const DeviceClock& clock) {
    const std::int64_t now = clock.NowUnixMillis();
    return Known(now) ? std::optional<std::int64_t>(now) : std::nullopt;
}

DateTime DateTime::FromUnixMillis(std::int64_t unixMillis, const DeviceClock& clock) {
    return DateTime{unixMillis, clock.UtcOffsetMinutes(unixMillis)};
}

DateTime DateTime::FromLocalParts(const Parts& local, const DeviceClock& clock) {
    std::int64_t wall = DaysFromCivil(local.year, local.month, local.day) * kMillisPerDay +
                        ((local.hour * 60 + local.minute) * 60 + local.second) * std::int64_t(1000) +
                        local.millisecond;
    // The offset depends on the instant we are looking for; a second guess settles it, apart from
    // the hour that a switch to summer time skips.
    std::int64_t guess = wall - clock.UtcOffsetMinutes(wall) * std::int64_t(60000);
    // Example: a zone goes from -300 to -240 minutes at 07:00 UTC. Local 05:00 that day first gets
    // -300, a guess of 10:00 UTC; the offset there is -240, which gives the right 09:00 UTC.
    std::int64_t instant = wall - clock.UtcOffsetMinutes(guess) * std::int64_t(60000);
    return FromUnixMillis(instant, clock);
}

DateTime::Parts DateTime::Local() const {
    std::int64_t wall = unixMillis + utcOffsetMinutes * std::int64_t(60000);
    std::int64_t days = FloorDiv(wall, kMillisPerDay);
    // Since the day was rounded down, this lies in 0..86399999 and no field below turns negative.
    // Instant -1 at offset 0 gives day -1 and 23:59:59.999.
    std::int64_t ms = wall - days * kMillisPerDay;
    Parts p;
    std::int64_t year = 0;
    CivilFromDays(days, year, p.month, p.day);
    p.year = int(year);
    p.millisecond = int(ms % 1000);
    p.second = int(ms / 1000 % 60);
    p.minute = int(ms / 60000 % 60);
    p.hour = int(ms / 3600000);
    return p;
}

std::string DateTime::ToIso8601() const {
    Parts p = Local();
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                          p.minute, p.second);
    std::string s(buf, std::size_t(n));
    if (p.millisecond != 0) {
        std::snprintf(buf, sizeof buf, ".%03d", p.millisecond);
        s += buf;
    }
    // The sign is printed apart from the digits, so -90 becomes "-01:30".
    int off = std::abs(utcOffsetMinutes);
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", utcOffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return s + buf;
}

std::int64_t DateTime::UtcTicks() const {
    constexpr std::int64_t minMillis = -kTicksAtUnixEpoch / kTicksPerMilli;
    constexpr std::int64_t maxMillis = (kMaxTicks - kTicksAtUnixEpoch) / kTicksPerMilli;
    // Clamping before the multiplication keeps it from overflowing.
    return std::clamp(unixMillis, minMillis, maxMillis) * kTicksPerMilli + kTicksAtUnixEpoch;
}

std::int64_t DateTime::UnixMillisFromTicks(std::int64_t ticks) {
    return FloorDiv(ticks - kTicksAtUnixEpoch, kTicksPerMilli);
}

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t DateTime::DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, so the leap day falls at the end; January and February belong
    // to the year before. 1970-01-01 becomes year 1969, day 306, and the result is 0.
    year -= month <= 2;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yoe = year - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void DateTime::CivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 is January, and the last line gives January and February
    // their calendar year back.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

}  // namespace vorna
