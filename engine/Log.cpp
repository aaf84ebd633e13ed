#include "engine/Log.h"

#include <cstdio>

namespace vorna {
namespace {
struct LogState {
    bool echo = true;
    bool capturing = false;
    std::vector<std::string> captured;
    std::FILE* file = nullptr;
    ~LogState() {
        if (file) std::fclose(file);
    }
};
LogState& State() {
    static LogState state;
    return state;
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
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.emplace_back(line);
}

void Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
}

void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::StartCapture() {
    State().capturing = true;
    State().captured.clear();
}

void Log::StopCapture() {
    State().capturing = false;
    State().captured.clear();
}

const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view text) {
    for (const std::string& line : State().captured)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace vorna
