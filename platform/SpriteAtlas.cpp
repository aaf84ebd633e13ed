#include "platform/SpriteAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/SpriteBook.h"

namespace vorna {

SpriteAtlas::~SpriteAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void SpriteAtlas::Refresh() {
    const std::uint64_t generation = SpriteBook::CurrentGeneration();
    if (generation == generation_) return;
    generation_ = generation;
    if (auto book = SpriteBook::Current())
        Build(*book);
    else
        uvs_.clear();  // no book: images show their plain colours
}

void SpriteAtlas::Build(const SpriteBook& book) {
    const std::vector<std::string> names = book.Names();
    constexpr int kStride = kCell + 2 * kPad;
    constexpr int kWidth = 1024, kColumns = kWidth / kStride;
    const int rows = (int(names.size()) + kColumns - 1) / kColumns;
    int height = 64;
    while (height < rows * kStride) height *= 2;
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * std::size_t(height) * 4, 0);
    uvs_.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x0 = int(i) % kColumns * kStride + kPad, y0 = int(i) / kColumns * kStride + kPad;
        const std::vector<std::uint8_t> cell = book.Rasterise(names[i], kCell);
        for (int y = 0; y < kCell; ++y)
            std::copy_n(&cell[std::size_t(y) * kCell * 4], kCell * 4,
                        &pixels[(std::size_t(y0 + y) * kWidth + std::size_t(x0)) * 4]);
        uvs_[names[i]] = {float(x0) / kWidth, float(y0) / float(height), float(x0 + kCell) / kWidth,
                          float(y0 + kCell) / float(height)};
    }
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Icons are drawn from a third to the full cell size: mipmaps keep the small ones smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Log::Info("sprites: " + std::to_string(names.size()) + " in a " + std::to_string(kWidth) + "x" +
              std::to_string(height) + " atlas");
}

const SpriteAtlas::Uv* SpriteAtlas::Find(std::string_view name) const {
    auto it = uvs_.find(name);
    return it == uvs_.end() ? nullptr : &it->second;
}

}  // namespace vorna
