#include "engine/NumberText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vorna {
namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text in the C library's own form (its decimal point may follow the locale), or false when
// the text is not one number of the form above. `nonZero` tells whether any digit is not 0.
bool Normalise(std::string_view s, std::string& out, bool& nonZero) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t digits = 0;
    nonZero = false;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) nonZero |= s[i] != '0';
    std::size_t point = std::string_view::npos;
    if (i < s.size() && s[i] == '.') {
        point = i++;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) nonZero |= s[i] != '0';
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t from = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == from) return false;
    }
    if (i != s.size()) return false;
    out.assign(s);
    if (point != std::string_view::npos) {
        const char* dp = std::localeconv()->decimal_point;
        if (dp && dp[0] && !dp[1]) out[point] = dp[0];
    }
    return true;
}
}  // namespace

bool NumberText::Parse(std::string_view text, float& out) {
    std::string s;
    bool nonZero = false;
    if (!Normalise(text, s, nonZero)) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v) || (v == 0 && nonZero)) return false;
    out = v;
    return true;
}

bool NumberText::Parse(std::string_view text, double& out) {
    std::string s;
    bool nonZero = false;
    if (!Normalise(text, s, nonZero)) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v) || (v == 0 && nonZero)) return false;
    out = v;
    return true;
}

}  // namespace vorna
