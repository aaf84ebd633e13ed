#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace vorna {

class SpriteBook;

// Reads the sprite book of the asset folder ("sprites/*.sprites") and checks that every sprite
// the data names (under the keys "sprite", "skillSprite", "playerIcon", "powerIcon") and every
// sprite the screens name in code is in it. Throws DataError naming the file and the sprite.
class SpriteCheck {
public:
    static constexpr const char* kFolder = "sprites";
    /// `docs`: each data file's name and its parsed text.
    static std::shared_ptr<const SpriteBook> Read(
        const std::string& assetDir, const std::vector<std::pair<std::string, const nlohmann::json*>>& docs);
};

}  // namespace vorna
