/*
 * Sends each line to up to three places: stderr, an open file and an in-memory capture. All of
 * them hang off one shared state, created on first use, whose mutex keeps a line from one thread
 * from mixing with another's in these outputs.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace vorna {
namespace {
struct LogState {
    std::mutex mutex;  // the file writer logs from its own thread
    bool echo = true;
    bool capturing = false;
    std::vector<std::string> captured;
    std::FILE* file = nullptr;  // closed by the exit of the process
};
// Never destroyed: the file writer may log while the process ends.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}
const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void Log::Write(Level level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A string_view need not end in a null character, so its length goes along as the precision.
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
        // Flushed per line, so what was logged has left the process's buffer even if it then
        // crashes.
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.emplace_back(line);
}

void Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // If the open fails the pointer is null, and Write simply skips the file.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
}

void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::StartCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = true;
    State().captured.clear();
}

void Log::StopCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = false;
    State().captured.clear();
}

const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (const std::string& line : State().captured)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace vorna
