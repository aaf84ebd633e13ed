/*
 * Writes each event as one JSON line to a file, a memory string or both. The first write failure
 * is kept in errno_, stops further file writes and is reported by Close, which clears it.
 */
#include "game/core/TraceLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/Time.h"

namespace vorna {

bool TraceLog::Open(const std::string& path) {
    Close();
    errno_ = 0;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

bool TraceLog::Close(std::string* error) {
    // fclose can fail while writing out buffered text; an earlier error takes precedence.
    if (file_ && std::fclose(file_) != 0 && !errno_) errno_ = errno ? errno : EIO;
    file_ = nullptr;
    const int failed = errno_;
    errno_ = 0;
    if (failed && error) *error = std::strerror(failed);
    return failed == 0;
}

nlohmann::json TraceLog::Tile(Vec3 at) {
    // x 0, z 6 gives [1, 2]; x -3 is lane 0.
    return {std::lround((at.x + 3.0f) / 3.0f), std::lround(at.z / 3.0f)};
}

void TraceLog::Emit(std::string_view event, nlohmann::json fields) {
    if (!Enabled()) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["frame"] = Time::frameCount();
    // A field named "event" or "frame" would replace the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = *it;
    std::string text = line.dump() + "\n";
    if (file_ && !errno_ &&
        (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0))
        errno_ = errno ? errno : EIO;
    if (capture_) *capture_ += text;
}

}  // namespace vorna
