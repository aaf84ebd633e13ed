#pragma once
// The UI's sprites packed into one RGBA texture (premultiplied alpha, with mipmaps), built from
// the sprite book the game's data loaded. The UI renderer draws them in the same batch as text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorna {

class SpriteBook;

class SpriteAtlas {
public:
    /// Pixels per sprite side in the atlas (icons show at up to about this size).
    static constexpr int kCell = 128;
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
    /// Where a sprite lies in the texture; null for a name the atlas does not hold.
    const Uv* Find(std::string_view name) const;
    unsigned texture() const { return texture_; }
    int count() const { return int(uvs_.size()); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Uv, Hash, std::equal_to<>> uvs_;
    unsigned texture_ = 0;
    std::uint64_t generation_ = ~std::uint64_t(0);
};

}  // namespace vorna
