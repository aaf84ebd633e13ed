#include "platform/SpriteAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/SpriteBook.h"

namespace vorna {

namespace {

// A square picture of `size` pixels at half the size, each pixel the mean of four.
std::vector<std::uint8_t> Halve(const std::vector<std::uint8_t>& big, int size) {
    const std::size_t half = std::size_t(size) / 2;
    std::vector<std::uint8_t> out(half * half * 4);
    for (std::size_t y = 0; y < half; ++y)
        for (std::size_t x = 0; x < half; ++x)
            for (std::size_t c = 0; c < 4; ++c) {
                auto at = [&](std::size_t bx, std::size_t by) {
                    return int(big[(by * std::size_t(size) + bx) * 4 + c]);
                };
                const int sum =
                    at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                out[(y * half + x) * 4 + c] = std::uint8_t((sum + 2) / 4);
            }
    return out;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void SpriteAtlas::Refresh() {
    const std::uint64_t generation = SpriteBook::CurrentGeneration();
    if (generation == generation_) return;
    // Recorded before building, so one generation is handled once, even when it has no book.
    generation_ = generation;
    if (auto book = SpriteBook::Current())
        Build(*book);
    else
        uvs_.clear();  // no book: images show their plain colours
}

void SpriteAtlas::Build(const SpriteBook& book) {
    const std::vector<std::string> names = book.Names();
    constexpr int kWidth = 1024;
    // Shelves: all the large copies, then all the small ones.
    struct Place {
        int x, y, cell;
    };
    std::vector<Place> places;
    int y = 0;
    for (int cell : kCells) {
        const int stride = cell + 2 * kPad, columns = kWidth / stride;
        for (std::size_t i = 0; i < names.size(); ++i)
            places.push_back({int(i) % columns * stride + kPad, y + int(i) / columns * stride + kPad, cell});
        y += (int(names.size()) + columns - 1) / columns * stride;
    }
    const int height = std::max(y, 1);
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * std::size_t(height) * 4, 0);
    uvs_.clear();
    std::vector<std::vector<std::uint8_t>> cells(names.size());
    for (std::size_t k = 0; k < places.size(); ++k) {
        const Place& p = places[k];
        const std::string& name = names[k % names.size()];
        // The large copy is drawn; each smaller one halves the one before (premultiplied
        // pixels average cleanly).
        std::vector<std::uint8_t>& cell = cells[k % names.size()];
        if (k < names.size())
            cell = book.Rasterise(name, p.cell);
        else
            cell = Halve(cell, p.cell * 2);
        for (int row = 0; row < p.cell; ++row)
            std::copy_n(&cell[std::size_t(row) * std::size_t(p.cell) * 4], p.cell * 4,
                        &pixels[(std::size_t(p.y + row) * kWidth + std::size_t(p.x)) * 4]);
        uvs_[name][k / names.size()] = {float(p.x) / kWidth, float(p.y) / float(height),
                                        float(p.x + p.cell) / kWidth, float(p.y + p.cell) / float(height)};
    }
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Log::Info("sprites: " + std::to_string(names.size()) + " in a " + std::to_string(kWidth) + "x" +
              std::to_string(height) + " atlas");
}

const SpriteAtlas::Uv* SpriteAtlas::Find(std::string_view name, float pixels) const {
    auto it = uvs_.find(name);
    if (it == uvs_.end()) return nullptr;
    // The smallest copy no smaller than the picture: filtering down by less than two then
    // never skips a texel.
    std::size_t pick = 0;
    // Sizes fall along the array, so the last match is the smallest: 50 pixels picks the 64 copy,
    // 65 the 128 one, and 200 stays with 128.
    for (std::size_t i = 1; i < kCells.size(); ++i)
        if (float(kCells[i]) >= pixels) pick = i;
    return &it->second[pick];
}

}  // namespace vorna
