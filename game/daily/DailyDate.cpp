/*
 * Turns instants, day counts from 1970-01-01 and ten-character texts into calendar days and back.
 * Both directions of the day arithmetic start years on 1 March and group them in eras of 400 years
 * (146097 days), so the leap day comes last in its year.
 */
#include "game/daily/DailyDate.h"

#include <charconv>
#include <cstdio>

namespace vorna {
namespace {
// Proleptic Gregorian calendar arithmetic on whole days (era-based, exact for every year).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the March-based year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4, yoe 369, doy 306 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}
int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}
bool Digits(std::string_view s, int& out) {
    // from_chars alone would accept a minus sign, as in "-1".
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc();
}
}  // namespace

DailyDate DailyDate::FromUnixMillis(std::int64_t unixMillis) {
    constexpr std::int64_t kDay = 86'400'000;
    std::int64_t days = unixMillis / kDay;
    if (unixMillis % kDay < 0) --days;  // instants before 1970 belong to the day before
    return FromDays(days);
}

DailyDate DailyDate::FromDays(std::int64_t z) {
    z += 719468;
    // Division truncates toward zero, so a negative count is shifted first to round down.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Leap days come out before dividing: the era's last day, 146096, gives 145999 / 365 = 399,
    // not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {int(std::int64_t(yoe) + era * 400 + (m <= 2)), int(m), int(d)};
}

std::optional<DailyDate> DailyDate::Parse(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    DailyDate d;
    if (!Digits(s.substr(0, 4), d.year) || !Digits(s.substr(5, 2), d.month) || !Digits(s.substr(8, 2), d.day))
        return std::nullopt;
    // The month is checked before DaysInMonth uses it as a table index.
    if (d.year < 2000 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

std::int64_t DailyDate::DaysSinceEpoch() const {
    return DaysFromCivil(year, unsigned(month), unsigned(day));
}

std::string DailyDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace vorna
