#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Vec3.h"
#include "engine/WorldSlot.h"

namespace vorna {

// The `--trace` file: one JSON object a line, each with "event" and "frame". Off unless opened;
// callers check Enabled() before building a line so a run without a trace pays nothing.
class TraceLog {
public:
    static bool Open(const std::string& path);
    /// Closes the file; false if any line could not be written (a full disk), with `error` set.
    static bool Close(std::string* error = nullptr);
    /// A line could not be written: what follows would be a cut-off trace.
    static bool Failed() { return errno_ != 0; }
    static bool Enabled() { return file_ != nullptr || capture_ != nullptr; }
    /// Writes `fields` with "event" and "frame" added in front.
    static void Emit(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    /// The board tile [lane, row] under a world position.
    static nlohmann::json Tile(Vec3 at);
    /// Tests: collect the lines in memory instead (nullptr stops).
    static void CaptureInto(std::string* lines) { capture_ = lines; }
    /// Where the lines go, to silence the trace for a while (a replay) and to put it back.
    struct Sink {
        std::FILE* file = nullptr;
        std::string* capture = nullptr;
    };
    static Sink Hold() {
        Sink s{file_, capture_};
        file_ = nullptr;
        capture_ = nullptr;
        return s;
    }
    static void Resume(Sink s) {
        file_ = s.file;
        capture_ = s.capture;
    }

private:
    static inline WorldSlot<std::FILE*> file_;
    static inline WorldSlot<std::string*> capture_;
    static inline WorldSlot<int> errno_{0};  // the first write error, 0 if none
};

}  // namespace vorna
