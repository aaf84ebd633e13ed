#include "engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace vorna {
namespace {
bool DebugByDefault() {
    if (const char* env = std::getenv("VORNA_LOG_DEBUG"); env && *env) return std::strcmp(env, "0") != 0;
#if defined(VORNA_ASSERTS)
    return true;
#else
    return false;
#endif
}

struct LogState {
    std::mutex mutex;  // the file writer logs from its own thread
    bool echo = true;
    bool debug = DebugByDefault();
    bool capturing = false;
    std::vector<std::string> captured;
    int fd = -1;  // closed by the exit of the process
    std::filesystem::path path;
    std::uintmax_t maxBytes = Log::kMaxFileBytes;
    std::uintmax_t size = 0;       // of the file now open
    std::uintmax_t sinceLook = 0;  // bytes written since the free space was looked at
    bool paused = false;           // the disk is nearly full
};
// Never destroyed: the file writer may log while the process ends.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}
const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        default:
            return "";
    }
}

void CloseFile(LogState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

void OpenAt(LogState& s) {
    CloseFile(s);
    s.fd = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat st {};
    s.size = s.fd >= 0 && ::fstat(s.fd, &st) == 0 ? std::uintmax_t(st.st_size) : 0;
    s.sinceLook = 0;
}

// The file so far becomes "<name>.1", replacing the one before.
void Rotate(LogState& s) {
    std::filesystem::path old = s.path;
    old += ".1";
    ::rename(s.path.c_str(), old.c_str());
    OpenAt(s);
}

bool DiskNearlyFull(const LogState& s) {
    struct statvfs v {};
    const std::filesystem::path dir = s.path.parent_path();
    if (::statvfs(dir.empty() ? "." : dir.c_str(), &v) != 0) return false;
    return std::uintmax_t(v.f_bavail) * v.f_frsize < Log::kReserveBytes;
}

void WriteToFile(LogState& s, std::string_view text) {
    if (s.fd < 0) return;
    if (text.size() > s.maxBytes) text = text.substr(0, s.maxBytes);  // a file never passes its bound
    if (s.size + text.size() > s.maxBytes) Rotate(s);
    if (s.fd < 0) return;
    // The free space is looked at again only after a few lines' worth, so a line costs no statvfs.
    if (s.paused || s.sinceLook + text.size() > 4096) {
        s.sinceLook = 0;
        const bool full = DiskNearlyFull(s);
        if (full && !s.paused) {
            const char note[] =
                "(the log pauses here: the disk is nearly full, and the saves need the room)\n";
            if (::write(s.fd, note, sizeof note - 1) > 0) s.size += sizeof note - 1;
        }
        s.paused = full;
        if (full) return;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(s.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a full disk loses the line, never the game
        done += std::size_t(n);
    }
    s.size += done;
    s.sinceLook += done;
}
}  // namespace

void Log::Write(Level level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level == Level::Debug && !s.debug) return;
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    if (s.fd >= 0) {
        std::string text = Prefix(level);
        text.append(line);
        text += '\n';
        WriteToFile(s, text);
    }
    if (s.capturing) s.captured.emplace_back(line);
}

void Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    CloseFile(s);
    s.path = path;
    s.maxBytes = maxBytes;
    s.paused = false;
    if (path.empty()) return;
    OpenAt(s);
    // The earlier starts' lines stay; a file already at its bound starts the new one at once.
    if (s.fd >= 0 && s.size >= maxBytes) Rotate(s);
}

void Log::Reopen() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) OpenAt(s);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::SetDebug(bool on) {
    std::lock_guard lock(State().mutex);
    State().debug = on;
}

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

const std::vector<std::string>& Log::Captured() {
    return State().captured;
}

bool Log::Contains(std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (const std::string& line : State().captured)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace vorna
