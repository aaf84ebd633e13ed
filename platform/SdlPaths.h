#pragma once
#include <filesystem>

namespace vorna {

// Where SDL keeps per-user data on this platform.
class SdlPaths {
public:
    /// The per-user folder for the game's data (created by SDL), or empty if SDL cannot tell.
    static std::filesystem::path PrefPath();
};

}  // namespace vorna
