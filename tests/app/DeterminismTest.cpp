// The simulation is deterministic: a bot run with a fixed seed and frame time gives the stored
// fingerprints, in every build and on every processor, to the last bit of every float. If game
// rules change on purpose, refresh the file with the command in its first line.
#include <gtest/gtest.h>

#include "support/TestDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "app/Runner.h"
#include "engine/Log.h"

namespace vorna {
namespace {

TEST(Determinism, BotRunMatchesTheStoredFingerprints) {
    std::ifstream in(std::string(VORNA_TEST_DATA) + "/determinism.txt");
    ASSERT_TRUE(in) << "tests/data/determinism.txt is missing";
    std::string header, line;
    std::getline(in, header);
    // frame, rounded fingerprint, raw fingerprint
    using Row = std::tuple<long long, std::string, std::string>;
    std::vector<Row> expected;
    while (std::getline(in, line)) {
        long long frame;
        char hash[32], raw[32];
        if (std::sscanf(line.c_str(), "frame %lld hash %31s raw %31s", &frame, hash, raw) == 3)
            expected.emplace_back(frame, hash, raw);
    }
    ASSERT_FALSE(expected.empty());

    std::filesystem::path dir = TestDir("determinism");
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = o.bot = true;
    o.seed = 3;
    o.seedGiven = true;
    o.frames = std::get<0>(expected.back());
    o.hashEvery = std::get<0>(expected.front());
    o.dataDir = dir.string();
    std::vector<Row> got;
    Log::SetEcho(false);
    ASSERT_EQ(Runner::Run(o,
                          [&](long long frame, std::uint64_t h, std::uint64_t raw) {
                              char text[32], rawText[32];
                              std::snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
                              std::snprintf(rawText, sizeof rawText, "%016llx", (unsigned long long)raw);
                              got.emplace_back(frame, text, rawText);
                          }),
              0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_LT(i, got.size());
        // The rounded fingerprint moves when the game does something else; the raw one alone
        // when a float was computed differently (fused, reordered, another maths library).
        ASSERT_EQ(got[i], expected[i])
            << "the run left the stored path at frame " << std::get<0>(expected[i])
            << "; reproduce with: ./play --headless --bot --seed 3 --frames " << std::get<0>(expected[i])
            << " --hash-every " << o.hashEvery << " --trace t.jsonl --data-dir $(mktemp -d)";
    }
}

// Every function of the C maths library that the game's simulation calls. A phone's library (or
// any other) may round sin, exp or pow its own way, which would give another run; the functions
// below are exact, or correctly rounded by IEEE 754, in every conforming library. The
// trigonometry the simulation needs is Mathf's own. A new call fails here: make it exact, or
// give it an implementation of the game's own.
const std::map<std::string, std::string> kExactMaths = {
    {"sqrt", "correctly rounded (IEEE 754)"},
    {"floor", "exact"},
    {"ceil", "exact"},
    {"trunc", "exact"},
    {"round", "exact"},
    {"lround", "exact"},
    {"llround", "exact"},
    {"fmod", "exact"},
    {"fabs", "exact"},
    {"copysign", "exact"},
    {"fmax", "exact"},
    {"fmin", "exact"},
    {"nearbyint", "exact"},
    {"rint", "exact"},
    {"lrint", "exact"},
    {"llrint", "exact"},
    {"remainder", "exact"},
    {"ldexp", "exact"},
    {"scalbn", "exact"},
    {"frexp", "exact"},
    {"modf", "exact"},
    {"nextafter", "exact"},
};
// The C maths library's functions (without their f and l variants).
const std::set<std::string> kMathLibrary = {
    "acos",     "acosh",  "asin",   "asinh",   "atan",      "atan2",     "atanh",      "cbrt",  "ceil",
    "copysign", "cos",    "cosh",   "erf",     "erfc",      "exp",       "exp2",       "expm1", "fabs",
    "fdim",     "floor",  "fma",    "fmax",    "fmin",      "fmod",      "frexp",      "hypot", "ilogb",
    "ldexp",    "lgamma", "llrint", "llround", "log",       "log10",     "log1p",      "log2",  "logb",
    "lrint",    "lround", "modf",   "nan",     "nearbyint", "nextafter", "nexttoward", "pow",   "remainder",
    "remquo",   "rint",   "round",  "scalbln", "scalbn",    "sin",       "sincos",     "sinh",  "sqrt",
    "tan",      "tanh",   "tgamma", "trunc",   "exp10",     "pow10",
};

TEST(Determinism, TheSimulationCallsOnlyExactMathFunctions) {
    const std::string command = std::string(VORNA_NM) + " -u -P " + VORNA_SIMULATION_LIBRARIES + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << command;
    std::set<std::string> called;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string symbol = line;
        symbol = symbol.substr(0, symbol.find(' '));
        if (!symbol.empty() && symbol.back() == '\n') symbol.pop_back();
        std::string base = symbol;
        if (!kMathLibrary.count(base) && (base.back() == 'f' || base.back() == 'l')) base.pop_back();
        if (kMathLibrary.count(base)) called.insert(base);
    }
    ASSERT_EQ(pclose(pipe), 0) << command;
    std::string listed;
    for (const std::string& f : called) {
        listed += " " + f;
        EXPECT_TRUE(kExactMaths.count(f))
            << "the simulation calls " << f << ", which each maths library may round its own way";
    }
    std::printf("maths functions the simulation calls:%s\n", listed.c_str());
    EXPECT_TRUE(called.count("sqrt")) << "the symbol list looks empty: " << command;
}

}  // namespace
}  // namespace vorna
