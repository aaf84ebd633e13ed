#pragma once
// Glyphs of the UI fonts packed into one single-channel texture, so that all UI text draws in the
// same batch as the UI rects. Two faces, found through fontconfig: the text face (Inter, regular
// and semi-bold) and the display face (League Spartan Bold) for titles, buttons and big numbers.
// A face that is not installed falls back to DejaVu Sans, and so does any glyph a face lacks.
#include <array>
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
    int w = 0, h = 0;                      // bitmap size in pixels
    int left = 0, top = 0;                 // offset of the bitmap from the pen (top: from the line's top)
    int advance = 0;
};

class FontAtlas {
public:
    static constexpr int kSize = 2048;

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The faces of a text: regular, bold and display.
    enum Style { Regular = 0, Bold = 1, Display = 2 };
    static constexpr int kStyles = 3;
    static Style StyleOf(bool bold, bool display) { return display ? Display : bold ? Bold : Regular; }

    /// The file of the fallback font ("DejaVu Sans" through fontconfig); empty with `error` if none.
    static std::string FindFontFile(std::string& error);
    /// The file fontconfig holds for exactly this family and style, or empty.
    static std::string FindFace(const char* family, const char* style);
    /// Opens the font and creates the atlas texture (a GL context must be current).
    bool Open(std::string& error);
    unsigned texture() const { return texture_; }
    /// Atlas coordinates of a fully white texel (plain rects use it).
    float whiteU() const { return 1.0f / kSize; }
    float whiteV() const { return 1.0f / kSize; }

    /// The glyph of a code point at a pixel size (rendered into the atlas on first use).
    const Glyph& Get(std::uint32_t codepoint, int pixelSize, Style style);
    /// How far the pen moves past a code point at a pixel size, without drawing it into the atlas
    /// (layout measures many sizes; only the one drawn needs glyphs).
    int Advance(std::uint32_t codepoint, int pixelSize, Style style);
    /// Height of a line and the ascent at a pixel size.
    int LineHeight(int pixelSize, Style style);
    int Ascent(int pixelSize, Style style);
    /// The file a style is drawn from (the fallback's when its face is missing).
    const std::string& fontFile(Style style = Regular) const {
        return faceFile_[style].empty() ? file_ : faceFile_[style];
    }
    /// Counts the times the full atlas was cleared: glyphs fetched before a clear point at texels
    /// that now hold others.
    std::uint64_t resets() const { return resets_; }

private:
    _TTF_Font* Font(int pixelSize, Style style);
    _TTF_Font* Fallback(int pixelSize, bool bold);
    _TTF_Font* Sized(int slot, const std::string& file, bool bold, int pixelSize);
    struct Metrics {
        int lineSkip = 0, ascent = 0;
    };
    const Metrics& MetricsOf(int pixelSize, Style style);
    /// The font that draws a code point in a style: the face's own, or the fallback's.
    _TTF_Font* FontFor(std::uint32_t codepoint, int pixelSize, Style style);
    void Reset();
    std::string file_;               // the fallback
    std::string faceFile_[kStyles];  // empty: the fallback draws this style
    unsigned texture_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> advances_;
    struct Face {
        std::vector<unsigned char> bytes;  // the file, which the font object reads from
        _TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;
    };
    std::array<Face, kStyles + 2> open_{};  // the styles' faces, then the fallback and its bold
    std::unordered_map<int, Metrics> metrics_;
    std::unordered_set<int> warmSizes_;
    std::vector<std::uint8_t> scratch_;
    int shelfX_ = 2, shelfY_ = 2, shelfH_ = 0;
    bool ttfStarted_ = false;
    bool warming_ = false;
    std::uint64_t resets_ = 0;
};

}  // namespace vorna
