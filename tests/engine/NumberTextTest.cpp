#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/NumberText.h"

namespace vorna {
namespace {

// The forms that data files and the command line have always accepted and refused.
struct Case {
    const char* text;
    bool ok;
    double value;  // as double; the float reading is compared with float(value)
};
const Case kCases[] = {
    {"1.5", true, 1.5},     {"-0.25", true, -0.25}, {"1e3", true, 1000}, {"1E+3", true, 1000},
    {"2.5e-1", true, 0.25}, {".5", true, 0.5},      {"-.5", true, -0.5}, {"5.", true, 5},
    {"1.e2", true, 100},    {"00012", true, 12},    {"-0", true, -0.0},  {"0.1", true, 0.1},
    {"1e-40", true, 1e-40},  // below float's normal range: a subnormal float, not an error
    {"", false, 0},         {"-", false, 0},        {".", false, 0},     {"-.", false, 0},
    {"+1", false, 0},       {" 1", false, 0},       {"1 ", false, 0},    {"1e", false, 0},
    {"1e+", false, 0},      {"e5", false, 0},       {"0x10", false, 0},  {"1,5", false, 0},
    {"1.5.2", false, 0},    {"--1", false, 0},      {"inf", false, 0},   {"-infinity", false, 0},
    {"nan", false, 0},      {"1e400", false, 0},  // too large for either type
    {"1e-400", false, 0},                         // so small it would read as zero
};

TEST(NumberText, ReadsTheDecimalFormsAndRefusesTheRest) {
    for (const Case& c : kCases) {
        double d = 42;
        EXPECT_EQ(NumberText::Parse(c.text, d), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(d, c.value) << c.text;
            EXPECT_EQ(std::signbit(d), std::signbit(c.value)) << c.text;
        } else {
            EXPECT_EQ(d, 42) << "a refused text leaves the value alone: " << c.text;
        }
        float f = 42;
        EXPECT_EQ(NumberText::Parse(c.text, f), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(f, float(c.value)) << c.text;
        }
    }
}

TEST(NumberText, RangeFollowsTheType) {
    float f = 0;
    double d = 0;
    EXPECT_FALSE(NumberText::Parse("1e39", f));
    EXPECT_TRUE(NumberText::Parse("1e39", d));
    EXPECT_FALSE(NumberText::Parse("3.4028236e38", f));  // rounds past float's largest value
    EXPECT_TRUE(NumberText::Parse("3.4028234e38", f));
    EXPECT_EQ(f, 3.4028234e38f);
    EXPECT_FALSE(NumberText::Parse("1e-50", f));
    EXPECT_TRUE(NumberText::Parse("1e-50", d));
    EXPECT_TRUE(NumberText::Parse("0e-999", f));  // zero written small is still zero
    EXPECT_EQ(f, 0.0f);
}

TEST(NumberText, RoundsToTheNearestValueOfEachType) {
    // Halfway cases and long mantissas, where a reading through the other type would round twice.
    float f = 0;
    double d = 0;
    ASSERT_TRUE(NumberText::Parse("1.00000005960464477539062500000000001", f));
    EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
    ASSERT_TRUE(NumberText::Parse("1.000000059604644775390625", f));
    EXPECT_EQ(f, 1.0f);  // exactly halfway: to even
    ASSERT_TRUE(NumberText::Parse("0.30000000000000004", d));
    EXPECT_EQ(d, 0.1 + 0.2);
    ASSERT_TRUE(NumberText::Parse("123456789012345678901234567890", d));
    EXPECT_EQ(d, 123456789012345678901234567890.0);
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library can read floating-point text itself, it reads every case alike.
TEST(NumberText, AgreesWithTheLibrarysOwnReading) {
    for (const Case& c : kCases) {
        const std::string s = c.text;
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        const bool library = ec == std::errc() && end == s.data() + s.size() && std::isfinite(d);
        double ours = 0;
        EXPECT_EQ(NumberText::Parse(s, ours), library) << '"' << s << '"';
        if (library) {
            EXPECT_EQ(ours, d) << s;
        }
    }
}
#endif

}  // namespace
}  // namespace vorna
