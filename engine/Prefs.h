#pragma once
#include <map>
#include <string>
#include <string_view>

namespace vorna {

// Integer and string key-values kept in "prefs.json" in the data folder, written atomically at
// every change. A damaged file is moved aside and the prefs start empty; a file that cannot
// be read is never written over; whole numbers are read from any number or text that is one.
class Prefs {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Forgets what was read, so the next call reads the file of the current data folder again.
    static void Reload();
    /// The values in memory, to put back later with Restore (which writes nothing).
    static std::string Snapshot();
    static void Restore(const std::string& snapshot);
};

}  // namespace vorna
