#pragma once
#include <filesystem>
#include <iosfwd>

namespace vorna {

// `vorna --dump-save FILE`: prints a save file's record as JSON. Read-only: a damaged file is
// reported, never moved or changed.
class SaveDump {
public:
    /// Prints the player or quest record (field names as stored; the quest start time as ISO
    /// 8601 local time with its offset) and returns 0, or prints why it cannot and returns 2.
    static int DumpSaveAsJson(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
};

}  // namespace vorna
