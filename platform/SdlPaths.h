#pragma once
#include <filesystem>

namespace vorna {

// Where SDL keeps per-user data on this platform.
class SdlPaths {
public:
    /// The per-user folder for the game's data (created by SDL), or empty if SDL cannot tell.
    static std::filesystem::path PrefPath();
    /// The game data installed beside the binary (bin/../share/vorna), found from the binary's
    /// own location so a moved install still works; empty when there is none (a build tree).
    static std::filesystem::path InstalledAssetDir();
};

}  // namespace vorna
