#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

// The game's log. Lines are kept exactly as written; they go to stderr, to a file in the data
// folder once one is opened, and to an in-memory capture that tests read.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
    static void Write(Level level, std::string_view line);

    /// Also appends every line to this file (truncated at open); an empty path closes it.
    static void OpenFile(const std::filesystem::path& path);
    /// Lines go to stderr unless silenced (tests and benchmarks keep their output clean).
    static void SetEcho(bool echo);

    /// Starts keeping every line in memory; Captured() returns them in order.
    static void StartCapture();
    static void StopCapture();
    static const std::vector<std::string>& Captured();
    static bool Contains(std::string_view text);
};

}  // namespace vorna
