#pragma once
// The game's own data files, for tests that write an edited copy of them into a folder.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace vorna::test {

/// One of the shipped data files (main.json, pool.json, skills.json), parsed.
inline nlohmann::json ReadShipped(const char* name) {
    std::ifstream in(std::filesystem::path(VORNA_ASSET_DIR) / name);
    return nlohmann::json::parse(in);
}

/// Copies the shipped pictures into `assetDir`: start-up checks every sprite the data names.
inline void CopyShippedSprites(const std::filesystem::path& assetDir) {
    std::filesystem::copy(
        std::filesystem::path(VORNA_ASSET_DIR) / "sprites", assetDir / "sprites",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace vorna::test
