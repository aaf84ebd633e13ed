/*
 * Writes trace events as JSON, one object per line, to a file, a capture string or both. Each file
 * line is flushed at once, so lines already written outlast a crash of the game.
 */
#include "game/services/TraceLog.h"

#include <cmath>

#include "engine/Time.h"

namespace vorna {

bool TraceLog::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void TraceLog::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

// Tiles are 3 units apart: x of -3, 0 and 3 gives lanes 0, 1 and 2, and rounding absorbs small
// offsets from the tile centre.
nlohmann::json TraceLog::Tile(Vec3 at) {
    return {std::lround((at.x + 3.0f) / 3.0f), std::lround(at.z / 3.0f)};
}

void TraceLog::Emit(std::string_view event, nlohmann::json fields) {
    if (!Enabled()) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["frame"] = Time::frameCount();
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = *it;
    std::string text = line.dump() + "\n";
    if (file_) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fflush(file_);
    }
    if (capture_) *capture_ += text;
}

}  // namespace vorna
