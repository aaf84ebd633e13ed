// The simulation is deterministic: a bot run with a fixed seed and frame time gives the stored
// fingerprints, in every build. If game rules change on purpose, refresh the file with the
// command in its first line.
#include <gtest/gtest.h>

#include "support/TestDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "engine/Log.h"

namespace vorna {
namespace {

TEST(Determinism, BotRunMatchesTheStoredFingerprints) {
    std::ifstream in(std::string(VORNA_TEST_DATA) + "/determinism.txt");
    ASSERT_TRUE(in) << "tests/data/determinism.txt is missing";
    std::string header, line;
    std::getline(in, header);
    std::vector<std::pair<long long, std::string>> expected;
    while (std::getline(in, line)) {
        long long frame;
        char hash[32];
        if (std::sscanf(line.c_str(), "frame %lld hash %31s", &frame, hash) == 2) expected.emplace_back(frame, hash);
    }
    ASSERT_FALSE(expected.empty());

    std::filesystem::path dir = TestDir("determinism");
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = o.bot = true;
    o.seed = 3;
    o.seedGiven = true;
    o.frames = expected.back().first;
    o.hashEvery = expected.front().first;
    o.dataDir = dir.string();
    std::vector<std::pair<long long, std::string>> got;
    Log::SetEcho(false);
    ASSERT_EQ(Runner::Run(o, [&](long long frame, std::uint64_t h) {
                  char text[32];
                  std::snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
                  got.emplace_back(frame, text);
              }),
              0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_LT(i, got.size());
        ASSERT_EQ(got[i], expected[i]) << "the run left the stored path at frame " << expected[i].first
                                       << "; reproduce with: ./play --headless --bot --seed 3 --frames "
                                       << expected[i].first << " --hash-every " << o.hashEvery
                                       << " --trace t.jsonl --data-dir $(mktemp -d)";
    }
}

}  // namespace
}  // namespace vorna
