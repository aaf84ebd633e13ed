#include "platform/FontAtlas.h"

#include <GLES3/gl3.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace vorna {

FontAtlas::~FontAtlas() {
    for (Face& face : open_)
        if (face.font) TTF_CloseFont(face.font);
    if (texture_) glDeleteTextures(1, &texture_);
    if (ttfStarted_) TTF_Quit();
}

namespace {
// The first file fontconfig matches for a pattern, and the family it belongs to.
std::string Match(const char* name, std::string* family) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) return file;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    FcChar8* fam = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (family && match && FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
        *family = reinterpret_cast<const char*>(fam);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}
}  // namespace

std::string FontAtlas::FindFontFile(std::string& error) {
    std::string file;
    if (FcInit()) {
        file = Match("DejaVu Sans", nullptr);
        FcFini();  // only the file name is kept; nothing else here uses fontconfig
    }
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        error =
            "no font for the UI text: fontconfig found no \"DejaVu Sans\" (install the package "
            "fonts-dejavu-core)";
        return {};
    }
    return file;
}

std::string FontAtlas::FindFace(const char* family, const char* style) {
    std::string file, found;
    if (FcInit()) {
        // fontconfig answers every request with its nearest font: only the family asked for counts.
        file = Match((std::string(family) + ":style=" + style).c_str(), &found);
        FcFini();
    }
    std::error_code ec;
    if (found != family || file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
    return file;
}

bool FontAtlas::Open(std::string& error) {
    file_ = FindFontFile(error);
    if (file_.empty()) return false;
    faceFile_[Regular] = FindFace("Inter", "Regular");
    faceFile_[Bold] = FindFace("Inter", "Semi Bold");
    if (faceFile_[Bold].empty()) faceFile_[Bold] = FindFace("Inter", "SemiBold");
    faceFile_[Display] = FindFace("League Spartan", "Bold");
    for (int k = 0; k < kStyles; ++k)
        if (faceFile_[k].empty())
            Log::Warning(std::string("no ") + (k == Display ? "League Spartan" : "Inter") +
                         " font (the package " + (k == Display ? "fonts-league-spartan" : "fonts-inter") +
                         "); the UI draws that text in DejaVu Sans");
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    if (!Font(24, Regular)) {
        error = "cannot open the font " + file_ + ": " + TTF_GetError();
        return false;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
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

TTF_Font* FontAtlas::Font(int pixelSize, Style style) {
    if (faceFile_[style].empty()) return Fallback(pixelSize, style != Regular);
    if (TTF_Font* f = Sized(style, faceFile_[style], false, pixelSize)) return f;
    Log::Warning("cannot open the font " + faceFile_[style] + "; the UI draws that text in DejaVu Sans");
    faceFile_[style].clear();
    return Fallback(pixelSize, style != Regular);
}

TTF_Font* FontAtlas::Fallback(int pixelSize, bool bold) {
    return Sized(kStyles + (bold ? 1 : 0), file_, bold, pixelSize);
}

// One font object per face, set to each size as it is asked for. SDL_ttf keeps rendered glyphs
// per object, which the atlas makes redundant: an object per size cost a third of a megabyte each.
TTF_Font* FontAtlas::Sized(int slot, const std::string& file, bool bold, int pixelSize) {
    Face& face = open_[std::size_t(slot)];
    if (!face.font) {
        if (face.failed) return nullptr;
        // The face is read once and drawn from memory: a new size or glyph then reads no file in
        // the middle of a frame.
        std::ifstream in(file, std::ios::binary);
        face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        SDL_RWops* rw = in.bad() || face.bytes.empty()
                            ? nullptr
                            : SDL_RWFromConstMem(face.bytes.data(), int(face.bytes.size()));
        face.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!face.font) {
            face.failed = true;
            face.bytes = {};
            return nullptr;
        }
        if (bold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
        face.size = pixelSize;
    }
    if (face.size != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0) face.size = pixelSize;
    return face.font;
}

TTF_Font* FontAtlas::FontFor(std::uint32_t codepoint, int pixelSize, Style style) {
    TTF_Font* f = Font(pixelSize, style);
    if (f && !faceFile_[style].empty() && codepoint > 32 && !TTF_GlyphIsProvided32(f, codepoint))
        if (TTF_Font* fb = Fallback(pixelSize, style != Regular); fb && TTF_GlyphIsProvided32(fb, codepoint))
            return fb;
    return f;
}

const FontAtlas::Metrics& FontAtlas::MetricsOf(int pixelSize, Style style) {
    // Layout asks for these every frame; only a new size sets a font object's size.
    auto [it, added] = metrics_.try_emplace(pixelSize * kStyles + style);
    if (added) {
        TTF_Font* f = Font(pixelSize, style);
        it->second = f ? Metrics{TTF_FontLineSkip(f), TTF_FontAscent(f)} : Metrics{pixelSize, pixelSize};
    }
    return it->second;
}

int FontAtlas::LineHeight(int pixelSize, Style style) {
    return MetricsOf(pixelSize, style).lineSkip;
}

int FontAtlas::Ascent(int pixelSize, Style style) {
    return MetricsOf(pixelSize, style).ascent;
}

int FontAtlas::Advance(std::uint32_t codepoint, int pixelSize, Style style) {
    const std::uint64_t key =
        (std::uint64_t(codepoint) << 12) | (std::uint64_t(pixelSize) << 2) | std::uint64_t(style);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_Font* f = FontFor(codepoint, pixelSize, style);
    if (!f || TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    return advances_.emplace(key, advance).first->second;
}

const Glyph& FontAtlas::Get(std::uint32_t codepoint, int pixelSize, Style style) {
    const std::uint64_t key =
        (std::uint64_t(codepoint) << 12) | (std::uint64_t(pixelSize) << 2) | std::uint64_t(style);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    if (!warming_ && pixelSize <= 72 && warmSizes_.insert(int(key & 0xfff)).second) {
        // The first text of a size brings the digits and letters along, so counters that change
        // later never stall a frame.
        warming_ = true;
        const std::uint64_t resets = resets_;
        for (std::uint32_t c = 32; c < 127 && resets == resets_; ++c)
            if (c != codepoint) Get(c, pixelSize, style);
        warming_ = false;
    }
    Glyph g;
    TTF_Font* f = FontFor(codepoint, pixelSize, style);
    TTF_Font* own = Font(pixelSize, style);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (f && TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    SDL_Surface* s = f && codepoint > 32
                         ? TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255})
                         : nullptr;
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            int w = rgba->w, h = rgba->h;
            if (shelfX_ + w + 2 > kSize) {
                shelfX_ = 4;
                shelfY_ += shelfH_ + 2;
                shelfH_ = 0;
            }
            if (shelfY_ + h + 2 > kSize) {
                // The atlas is full (many sizes in use): start it again; glyphs come back on demand.
                Reset();
            }
            if (w + 8 < kSize && h + 8 < kSize) {
                scratch_.assign(std::size_t(w) * std::size_t(h), 0);
                for (int y = 0; y < h; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
                    for (int x = 0; x < w; ++x) scratch_[std::size_t(y * w + x)] = std::uint8_t(row[x] >> 24);
                }
                glBindTexture(GL_TEXTURE_2D, texture_);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE,
                                scratch_.data());
                g.u0 = float(shelfX_) / kSize;
                g.v0 = float(shelfY_) / kSize;
                g.u1 = float(shelfX_ + w) / kSize;
                g.v1 = float(shelfY_ + h) / kSize;
                g.w = w;
                g.h = h;
                // Blended glyph surfaces are one line high, starting at the line's top; a glyph of
                // the fallback sits on the face's own baseline.
                g.left = 0;
                g.top = f != own && own ? TTF_FontAscent(own) - TTF_FontAscent(f) : 0;
                shelfX_ += w + 2;
                shelfH_ = std::max(shelfH_, h);
            }
            SDL_FreeSurface(rgba);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace vorna
