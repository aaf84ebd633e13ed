#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

// The game's log. Lines are kept exactly as written; they go to stderr, to a file in the data
// folder once one is opened, and to an in-memory capture that tests read. Debug lines (what a
// developer follows frame by frame) are dropped unless turned on: on in builds with assertions,
// off in the optimised build, where VORNA_LOG_DEBUG=1 turns them on.
//
// The file is kept across starts and bounded: at kMaxFileBytes it becomes "<name>.1" (the one
// before is dropped) and a new file begins, so the log of a run that failed can still be read and
// the log never fills the disk. It also pauses while the disk has less than kReserveBytes free:
// the saves need that room more than the log does.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
    static constexpr std::uintmax_t kReserveBytes = 32 * 1024;

    static void Debug(std::string_view line) { Write(Level::Debug, line); }
    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
    static void Write(Level level, std::string_view line);

    /// Also appends every line to this file (kept from earlier starts, rotated at `maxBytes`);
    /// an empty path closes it.
    static void OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxFileBytes);
    /// Opens the file again where it was (its folder was made again after it vanished).
    static void Reopen();
    /// Lines go to stderr unless silenced (tests and benchmarks keep their output clean).
    static void SetEcho(bool echo);
    /// Turns debug lines on or off.
    static void SetDebug(bool on);

    /// Starts keeping every line in memory; Captured() returns them in order.
    static void StartCapture();
    static void StopCapture();
    static const std::vector<std::string>& Captured();
    static bool Contains(std::string_view text);
};

}  // namespace vorna
