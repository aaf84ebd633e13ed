#pragma once
// The UI's sprites packed into one RGBA texture (premultiplied alpha), built from the sprite book
// the game's data loaded. Each sprite is drawn at two sizes, so that a picture shown small is
// filtered down from the nearer one without mipmaps (their lookups cost on software GL). The UI
// renderer draws them in the same batch as text.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorna {

class SpriteBook;

class SpriteAtlas {
public:
    /// Pixels per sprite side of the copies in the atlas, each half the one before.
    static constexpr std::array<int, 2> kCells{128, 64};
    static constexpr int kPad = 4;

    struct Uv {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// Rebuilds the texture when the current book changed since the last call (a GL context
    /// must be current). Cheap when nothing changed.
    void Refresh();
    /// Packs every sprite of `book` into a new texture.
    void Build(const SpriteBook& book);
    /// Where a sprite lies in the texture, in the copy that suits a picture `pixels` wide;
    /// null for a name the atlas does not hold.
    const Uv* Find(std::string_view name, float pixels) const;
    unsigned texture() const { return texture_; }
    int count() const { return int(uvs_.size()); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::array<Uv, kCells.size()>, Hash, std::equal_to<>> uvs_;
    unsigned texture_ = 0;
    std::uint64_t generation_ = ~std::uint64_t(0);
};

}  // namespace vorna
