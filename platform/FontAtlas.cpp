/*
 * Renders glyphs with SDL_ttf on demand and packs them into one texture in rows, called shelves,
 * that fill from left to right and top to bottom. Get looks a glyph up by code point, size and
 * weight and draws it on a miss; Advance answers layout questions from metrics alone. When the
 * next glyph no longer fits, Reset wipes the texture and the glyph table and packing starts over,
 * while open fonts and measured advances survive. Open must succeed before glyphs are fetched.
 */
#include "platform/FontAtlas.h"

#include <GLES3/gl3.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"

namespace vorna {

// Fonts are closed before TTF_Quit, which they depend on. Deleting the texture needs the GL
// context to be still current.
FontAtlas::~FontAtlas() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (texture_) glDeleteTextures(1, &texture_);
    if (ttfStarted_) TTF_Quit();
}

// Only an empty result or a path that is not a regular file counts as failure. FcFontMatch returns
// the closest font, so another family can come back when the named one is absent.
std::string FontAtlas::FindFontFile(std::string& error) {
    std::string file;
    if (FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
        // Both substitution steps have to run before FcFontMatch, which expects a completed
        // pattern.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* path = nullptr;
        // The path belongs to the match pattern, so it is copied into a string before that pattern
        // is destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FcFini();  // only the file name is kept; nothing else here uses fontconfig
    }
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        error = "no font for the UI text: fontconfig found no \"DejaVu Sans\" (install the package fonts-dejavu-core)";
        return {};
    }
    return file;
}

bool FontAtlas::Open(std::string& error) {
    file_ = FindFontFile(error);
    if (file_.empty()) return false;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    // Opening one size now shows early whether the file is usable; the font stays in the cache for
    // later use.
    if (!Font(24, false)) {
        error = "cannot open the font " + file_ + ": " + TTF_GetError();
        return false;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Passing no data leaves the texels undefined until Reset, called below, fills them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Glyphs are drawn texel for pixel, so the nearest texel is the right one, and software GL
    // samples it at a fraction of a filtered read's cost.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Reset();
    return true;
}

void FontAtlas::Reset() {
    // Clear the texture and keep a white 2x2 block in the corner for plain rects.
    std::vector<std::uint8_t> zero(std::size_t(kSize) * kSize, 0);
    // The block written is 3x3 texels. The white coordinate 1/kSize lies on the border between
    // texels 0 and 1, so sampling to either side of it finds white.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) zero[std::size_t(y * kSize + x)] = 255;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    // Cached glyphs hold coordinates into the wiped texture, so they must go too. Clearing
    // warmSizes_ lets each size be warmed again on its next miss.
    glyphs_.clear();
    warmSizes_.clear();
    ++resets_;
    // Packing starts at 4,4, clear of the white block.
    shelfX_ = 4;
    shelfY_ = 4;
    shelfH_ = 0;
}

TTF_Font* FontAtlas::Font(int pixelSize, bool bold) {
    // Size and weight share one key: 24 regular is 48 and 24 bold is 49. A font that fails to open
    // is not stored, so the next call tries again.
    int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), pixelSize);
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (f) fonts_.emplace(key, f);
    return f;
}

// Falls back to the pixel size when the font cannot be opened, so layout still gets a usable
// height.
int FontAtlas::LineHeight(int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int FontAtlas::Ascent(int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    return f ? TTF_FontAscent(f) : pixelSize;
}

int FontAtlas::Advance(std::uint32_t codepoint, int pixelSize, bool bold) {
    // The low 12 bits hold size and weight, the code point sits above them: 'A' (65) at 24 regular
    // gives 65 * 4096 + 48 = 266288. Sizes must stay below 2048 to keep the parts apart. Get
    // builds the same key.
    const std::uint64_t key = (std::uint64_t(codepoint) << 12) | (std::uint64_t(pixelSize) << 1) | (bold ? 1u : 0u);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_Font* f = Font(pixelSize, bold);
    // A failed measurement is stored as 0, so it is not repeated.
    if (!f || TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    return advances_.emplace(key, advance).first->second;
}

// The returned reference stays valid while other glyphs are added, but not past a Reset, which a
// later Get may trigger. Copy the glyph if it must be kept.
const Glyph& FontAtlas::Get(std::uint32_t codepoint, int pixelSize, bool bold) {
    const std::uint64_t key = (std::uint64_t(codepoint) << 12) | (std::uint64_t(pixelSize) << 1) | (bold ? 1u : 0u);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // The insert succeeds only on the first miss for a size and weight, and warming_ keeps the
    // nested Get calls from starting a warm-up of their own. Sizes above 72 are left out, as a
    // full set of them would take much of the atlas.
    if (!warming_ && pixelSize <= 72 && warmSizes_.insert(int(key & 0xfff)).second) {
        // The first text of a size brings the digits and letters along, so counters that change
        // later never stall a frame.
        warming_ = true;
        const std::uint64_t resets = resets_;
        // Stops once the atlas has been reset, as going on would fill the fresh atlas with glyphs
        // nobody has asked for yet. The requested code point is skipped because it is rendered
        // below.
        for (std::uint32_t c = 32; c < 127 && resets == resets_; ++c)
            if (c != codepoint) Get(c, pixelSize, bold);
        warming_ = false;
    }
    Glyph g;
    TTF_Font* f = Font(pixelSize, bold);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (f && TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    // Space and control characters get no bitmap, just their advance.
    SDL_Surface* s = f && codepoint > 32 ? TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            int w = rgba->w, h = rgba->h;
            // Moves to a new shelf when the glyph would cross the right edge. At shelfX_ 2030 a
            // width of 20 needs 2052 > 2048, so with shelfY_ 4 and shelfH_ 28 the next shelf
            // starts at 34.
            if (shelfX_ + w + 2 > kSize) {
                shelfX_ = 4;
                shelfY_ += shelfH_ + 2;
                shelfH_ = 0;
            }
            if (shelfY_ + h + 2 > kSize) {
                // The atlas is full (many sizes in use): start it again; glyphs come back on demand.
                Reset();
            }
            // A glyph too large for even an empty atlas keeps w and h at 0 but still has its
            // advance.
            if (w + 8 < kSize && h + 8 < kSize) {
                scratch_.assign(std::size_t(w) * std::size_t(h), 0);
                for (int y = 0; y < h; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
                    // In ARGB8888 the top byte of each pixel is alpha, which is where blended
                    // rendering puts the coverage. Rows are found through pitch because they may
                    // be padded.
                    for (int x = 0; x < w; ++x) scratch_[std::size_t(y * w + x)] = std::uint8_t(row[x] >> 24);
                }
                glBindTexture(GL_TEXTURE_2D, texture_);
                // Rows are w single bytes with no padding; the default alignment of 4 would
                // misread widths such as 13.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
                g.u0 = float(shelfX_) / kSize;
                g.v0 = float(shelfY_) / kSize;
                g.u1 = float(shelfX_ + w) / kSize;
                g.v1 = float(shelfY_ + h) / kSize;
                g.w = w;
                g.h = h;
                // Blended glyph surfaces are one line high, starting at the line's top.
                g.left = 0;
                g.top = 0;
                // Leaves two empty texels between neighbours, and the shelf grows to its tallest
                // glyph.
                shelfX_ += w + 2;
                shelfH_ = std::max(shelfH_, h);
            }
            SDL_FreeSurface(rgba);
        }
    }
    // Failures are cached too, as a glyph without a bitmap, so they are not rendered again on
    // every request.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace vorna
