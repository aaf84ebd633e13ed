#pragma once
#include <string_view>

namespace vorna {

// Decimal numbers in data files and on the command line, read alike by every C++ library the
// game is built with (not all of them can read floating-point text with std::from_chars).
class NumberText {
public:
    /// The whole of `text` as one finite number: an optional '-', digits with an optional '.'
    /// and fraction (".5" and "5." too), an optional exponent ("e-3", "E+3"). No blanks, no '+'
    /// in front, no hexadecimal, no "inf" or "nan". False as well when the value is out of the
    /// type's range: too large, or so small that it would read as zero.
    static bool Parse(std::string_view text, float& out);
    static bool Parse(std::string_view text, double& out);
};

}  // namespace vorna
