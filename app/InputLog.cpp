/*
 * Writes and reads a run's input as lines of JSON. The writing side streams through out_, and
 * CloseWrite reports a write that failed. The reading side owns in_: OpenForRead takes the seed
 * from the header, then each Read turns one line into a time step and a frame. Both get their text
 * from ReadLine, which keeps the size limits and counts the lines that the messages name.
 */
#include "app/InputLog.h"

#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/Storage.h"

namespace vorna {

bool InputLog::OpenForWrite(const std::string& path, std::uint64_t seed, std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = "cannot write the input log " + path;
        return false;
    }
    out_ << nlohmann::json{{"vorna-input", 1}, {"seed", seed}}.dump() << "\n";
    return true;
}

void InputLog::Write(float dt, const InputFrame& frame) {
    nlohmann::json touches = nlohmann::json::array();
    for (int i = 0; i < frame.touchCount; ++i) {
        const Touch& t = frame.touches[std::size_t(i)];
        touches.push_back({t.fingerId, int(t.phase), t.position.x, t.position.y});
    }
    nlohmann::json line{{"dt", dt}, {"screen", {frame.screen.x, frame.screen.y}}};
    // Touches and keys are left out when there are none; Read takes a missing entry as none.
    if (!touches.empty()) line["touches"] = touches;
    if (frame.keysDown) line["keys"] = frame.keysDown;
    out_ << line.dump() << "\n";
}

bool InputLog::CloseWrite(std::string& error) {
    // A log that was never opened for writing has nothing to lose, so closing it succeeds.
    if (!out_.is_open()) return true;
    out_.flush();
    const bool ok = bool(out_);
    // Kept before close(), which may overwrite errno. If the flush went well and only the close
    // failed, the message uses the newer errno instead.
    const int why = errno;
    out_.close();
    if (ok && out_) return true;
    error = std::string("cannot write the input log: ") + std::strerror(ok ? errno : why);
    return false;
}

InputLog::~InputLog() {
    if (in_) std::fclose(in_);
}

bool InputLog::OpenForRead(const std::string& path, std::string& error) {
    const int fd = Storage::OpenRegularFile(path, kMaxReadBytes);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (!file) {
        const int why = errno;
        // When fdopen fails, the descriptor still has to be closed here; once it succeeds, fclose
        // closes both.
        if (fd >= 0) ::close(fd);
        error = "cannot read the input log " + path + ": " +
                (why == EFBIG ? std::string("larger than 1 GB") : Storage::Reason(why));
        return false;
    }
    return OpenForRead(file, path, error);
}

bool InputLog::OpenForRead(std::FILE* file, const std::string& name, std::string& error) {
    // A second open replaces the first log and restarts its counters. The new stream is owned from
    // here on, even if its header is refused.
    if (in_) std::fclose(in_);
    in_ = file;
    line_ = 0;
    readBytes_ = 0;
    std::string header;
    if (!ReadLine(header, error)) {
        // ReadLine leaves `error` empty for an empty file, so the reason is given here.
        if (error.empty()) error = "line 1: not a Vorna input log";
        error = name + ": " + error;
        return false;
    }
    auto j = nlohmann::json::parse(header, nullptr, false);
    // A failed parse gives a value that is no object instead of throwing. A missing seed reads as
    // null, which is not an unsigned number either.
    if (!j.is_object() || !j.contains("vorna-input") || !j["seed"].is_number_unsigned()) {
        error = name + ": line 1: not a Vorna input log";
        return false;
    }
    seed_ = j["seed"].get<std::uint64_t>();
    return true;
}

// One line, without its end; false at the end of the log, or with `error` for a line that is
// too long or a read error.
bool InputLog::ReadLine(std::string& line, std::string& error) {
    line.clear();
    if (!in_) return false;
    ++line_;
    // `c` is an int so that EOF stays distinct from the byte 0xFF.
    for (int c; (c = std::getc(in_)) != EOF;) {
        // Counted while reading, so the limit also holds for a stream passed in directly or a file
        // that grows after it was opened.
        if (++readBytes_ > kMaxReadBytes) {
            error = "input log line " + std::to_string(line_) + ": the log is larger than 1 GB";
            return false;
        }
        if (c == '\n') return true;
        if (line.size() >= kMaxLineBytes) {
            error = "input log line " + std::to_string(line_) + ": longer than " +
                    std::to_string(kMaxLineBytes) + " bytes";
            return false;
        }
        line.push_back(char(c));
    }
    if (std::ferror(in_)) {
        error = "input log line " + std::to_string(line_) + ": " + std::strerror(errno);
        return false;
    }
    // A last line without its newline still counts as a line; with nothing read, this is the end
    // of the log.
    return !line.empty();
}

bool InputLog::Read(float& dt, InputFrame& frame, std::string& error) {
    std::string text;
    if (!ReadLine(text, error)) return false;
    auto bad = [&](const char* what) {
        error = "input log line " + std::to_string(line_) + ": " + what;
        return false;
    };
    // Numbers are checked as doubles before they become floats or ints.
    auto within = [](const nlohmann::json& v, double lo, double hi) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        return std::isfinite(d) && d >= lo && d <= hi;
    };
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j["dt"].is_number()) return bad("no time step");
    if (!within(j["dt"], 0, 10)) return bad("time step out of range");
    dt = j["dt"].get<float>();
    const auto& screen = j["screen"];
    if (!screen.is_array() || screen.size() != 2 || !within(screen[0], 0, 1e6) || !within(screen[1], 0, 1e6))
        return bad("no screen size");
    frame.screen = {screen[0].get<float>(), screen[1].get<float>()};
    // Cleared first, so a frame the caller uses again keeps nothing from the line before.
    frame.touchCount = 0;
    frame.keysDown = 0;
    if (j.contains("touches")) {
        if (!j["touches"].is_array()) return bad("touches are not a list");
        if (j["touches"].size() > std::size_t(InputFrame::kMaxTouches))
            return bad("more touches than fingers");
        for (const auto& t : j["touches"]) {
            // The integer test comes before the range test: a finger of 1.5 lies in range but
            // would be cut to 1 by the conversion.
            if (!t.is_array() || t.size() != 4 || !t[0].is_number_integer() || !t[1].is_number_integer() ||
                !within(t[0], -1e9, 1e9) || !within(t[2], -1e6, 1e6) || !within(t[3], -1e6, 1e6))
                return bad("a touch is not [finger, phase, x, y]");
            if (!within(t[1], 0, int(TouchPhase::Canceled))) return bad("unknown touch phase");
            frame.AddTouch(t[0].get<int>(), TouchPhase(t[1].get<int>()),
                           {t[2].get<float>(), t[3].get<float>()});
        }
    }
    if (j.contains("keys")) {
        // The upper bound is the largest 32-bit value, so the conversion below loses nothing.
        if (!j["keys"].is_number_unsigned() || !within(j["keys"], 0, 4294967295.0))
            return bad("keys are not a number");
        frame.keysDown = j["keys"].get<std::uint32_t>();
    }
    return true;
}

}  // namespace vorna
