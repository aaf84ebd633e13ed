#pragma once
// Glyphs of the UI font packed into one single-channel texture, so that all UI text draws in the
// same batch as the UI rects. The font is DejaVu Sans, found through fontconfig.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _TTF_Font;

namespace vorna {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, 0..1
    int w = 0, h = 0;                       // bitmap size in pixels
    int left = 0, top = 0;                  // offset of the bitmap from the pen (top: from the line's top)
    int advance = 0;
};

class FontAtlas {
public:
    static constexpr int kSize = 2048;

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The file of the UI font ("DejaVu Sans" through fontconfig); empty with `error` if none.
    static std::string FindFontFile(std::string& error);
    /// Opens the font and creates the atlas texture (a GL context must be current).
    bool Open(std::string& error);
    unsigned texture() const { return texture_; }
    /// Atlas coordinates of a fully white texel (plain rects use it).
    float whiteU() const { return 1.0f / kSize; }
    float whiteV() const { return 1.0f / kSize; }

    /// The glyph of a code point at a pixel size (rendered into the atlas on first use).
    const Glyph& Get(std::uint32_t codepoint, int pixelSize, bool bold);
    /// How far the pen moves past a code point at a pixel size, without drawing it into the atlas
    /// (layout measures many sizes; only the one drawn needs glyphs).
    int Advance(std::uint32_t codepoint, int pixelSize, bool bold);
    /// Height of a line and the ascent at a pixel size.
    int LineHeight(int pixelSize, bool bold);
    int Ascent(int pixelSize, bool bold);
    const std::string& fontFile() const { return file_; }
    /// Counts the times the full atlas was cleared: glyphs fetched before a clear point at texels
    /// that now hold others.
    std::uint64_t resets() const { return resets_; }

private:
    _TTF_Font* Font(int pixelSize, bool bold);
    void Reset();
    std::string file_;
    unsigned texture_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> advances_;
    std::unordered_map<int, _TTF_Font*> fonts_;
    std::unordered_set<int> warmSizes_;
    std::vector<std::uint8_t> scratch_;
    int shelfX_ = 2, shelfY_ = 2, shelfH_ = 0;
    bool ttfStarted_ = false;
    bool warming_ = false;
    std::uint64_t resets_ = 0;
};

}  // namespace vorna
