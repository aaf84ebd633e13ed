#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorna {

// The options of the `vorna` binary.
struct Options {
    bool headless = false;
    bool bot = false;
    bool help = false;
    bool version = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string trace;
    std::string screenshot;
    std::string dumpSave;
    std::string record;
    std::string replay;
    long long botRows = 0;  // the bot stops hopping once a run passes this row (0: never)
    bool daily = false;
    std::string date;         // YYYY-MM-DD of --daily; empty: today (UTC)
    std::string verify;       // a result code, or "-" for standard input
    long long hashEvery = 0;  // print the scene's fingerprint every N frames (determinism checks)
    int width = 720;
    int height = 1280;
};

class CommandLine {
public:
    /// Parses argv; on a bad option or value returns nullopt and sets `error`.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace vorna
