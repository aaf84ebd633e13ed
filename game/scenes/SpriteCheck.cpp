/*
 * Loads the sprite folder into a book and proves that the sprite names in the given JSON
 * documents, and those the screens draw from code, exist in it. The first problem stops the read
 * with a DataError, so a caller that gets a book back can rely on those names.
 */
#include "game/scenes/SpriteCheck.h"

#include <filesystem>
#include <string_view>

#include "engine/DataError.h"
#include "engine/ui/SpriteBook.h"
#include "game/ui/UiSprites.h"

namespace vorna {
namespace {

bool NamesSprite(std::string_view key) {
    return key == "sprite" || key == "skillSprite" || key == "playerIcon" || key == "powerIcon";
}

// Recurses depth first, growing `path` by a key or index per level, so a bad name is reported as,
// say, "/screens/0/sprite". A sprite key whose value isn't a string is not looked up.
void Walk(const SpriteBook& book, const std::string& file, const std::string& folder, const nlohmann::json& v,
          const std::string& path) {
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string p = path + "/" + it.key();
            if (NamesSprite(it.key()) && it->is_string() && !book.Has(it->get<std::string>()))
                throw DataError(file, p, "no sprite \"" + it->get<std::string>() + "\" in " + folder);
            Walk(book, file, folder, *it, p);
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            Walk(book, file, folder, v[i], path + "/" + std::to_string(i));
    }
}

}  // namespace

std::shared_ptr<const SpriteBook> SpriteCheck::Read(
    const std::string& assetDir, const std::vector<std::pair<std::string, const nlohmann::json*>>& docs) {
    const std::filesystem::path dir = std::filesystem::path(assetDir) / kFolder;
    auto book = std::make_shared<SpriteBook>();
    std::string error;
    if (!book->LoadDir(dir, error)) {
        // "file:line: problem" or "file: problem".
        const std::size_t colon = error.find(": ");
        if (colon == std::string::npos) throw DataError(dir.string(), "/", error);
        std::string file = error.substr(0, colon), where = "/";
        if (const std::size_t at = file.rfind(':'); at != std::string::npos) {
            where = "line " + file.substr(at + 1);
            file.resize(at);
        }
        throw DataError(file, where, error.substr(colon + 2));
    }
    const std::string folder = dir.string() + "/*.sprites";
    // Null documents are skipped.
    for (const auto& [file, doc] : docs)
        if (doc) Walk(*book, file, folder, *doc, "");
    for (std::string_view name : UiSprites::All)
        if (!book->Has(name))
            throw DataError(dir.string(), "/",
                            "no sprite \"" + std::string(name) + "\" (the screens draw it)");
    return book;
}

}  // namespace vorna
