/*
 * Feeds argument lists to CommandLine::Parse and checks both outcomes: a filled set of options, or
 * an empty result with the reason in the caller's error string.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace vorna {
namespace {

TEST(CommandLineOptions, GoodValuesParse) {
    std::string error;
    auto o = CommandLine::Parse({"--headless", "--frames", "300", "--seed", "7", "--data-dir", "/tmp/x",
                                 "--seconds", "2.5", "--size", "360x640"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 300);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->width, 360);
}

TEST(CommandLineOptions, BadValuesAreRejectedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames"}, "needs a value"},
        {{"--seed", "1e3"}, "--seed"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "-2"}, "--seconds"},
        {{"--size", "10x10"}, "--size"},
        {{"--bogus"}, "unknown option"},
        {{"--record", "a", "--replay", "b"}, "cannot be used together"},
    };
    // Only a fragment of the reason is compared, so its wording may change. "1e3" and "nan" matter
    // because lenient number readers take them: one would stop after the 1, another would return a
    // NaN.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vorna
