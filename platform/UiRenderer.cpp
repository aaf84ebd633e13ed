/*
 * Turns the canvases of a scene into one list of coloured, textured triangles in logical
 * coordinates and draws it with GL. Layout walks each canvas's object tree; every widget ends up
 * in Triangle, which applies the current transform xf_, appends to vertices_ and groups neighbours
 * into runs_. Submit then uploads vertices_ and makes one draw call per run, in the same order, so
 * later widgets cover earlier ones. Init has to succeed first, and a GL context must be current
 * for both steps. AppendSignature, CoveredScreens and SubmitPlain work on what the last Layout
 * left. Text layout writes its result into the shared codepoints_ and lines_, so a text has to be
 * used before the next one is laid out.
 */
#include "platform/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/WidgetGroup.h"
#include "platform/GlShader.h"

namespace vorna {
namespace {

// uScale.xy scales and uScale.zw offsets logical coordinates into clip space. Submit passes (2/w,
// -2/h, -1, 1), so y grows downwards: on a 400 wide screen x = 100 becomes 100 * 2/400 - 1 = -0.5,
// and y = 0 becomes 1, the top edge.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uScale;
out vec2 vUv;
flat out vec4 vColor;  // one colour per quad: nothing to interpolate per pixel
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos * uScale.xy + uScale.zw, 0.0, 1.0);
}
)";
// One program per kind of quad: software GL pays for every sampler a shader names, even in a
// branch not taken. Sprite coordinates are shifted by 2 along u, those of the runtime picture by
// 4, so a vertex tells its kind. Sprites are stored premultiplied (clean edges under linear
// filtering); all are tinted by the vertex colour.
constexpr const char* kFragmentHead = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
flat in vec4 vColor;
out vec4 oColor;
)";
// Indexed by a run's kind, so the order must match the numbers Triangle assigns and the texture
// units Init sets. The sprite body divides by alpha because Submit's blend function multiplies by
// source alpha again; the lower bound of 0.004 keeps fully clear texels from dividing by zero.
constexpr const char* kFragmentBodies[] = {
    // plain rects (the unused sampler is compiled away)
    "void main() { oColor = vColor; }\n",
    // text: the glyph atlas's coverage
    "void main() { oColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }\n",
    // sprites
    R"(void main() {
    vec4 t = textureLod(uTexture, vUv - vec2(2.0, 0.0), 0.0);
    oColor = vec4(vColor.rgb * t.rgb / max(t.a, 0.004), vColor.a * t.a);
}
)",
    // the runtime picture, opaque
    "void main() { oColor = vColor * vec4(texture(uTexture, vUv - vec2(4.0, 0.0)).rgb, 1.0); }\n",
};

// Clamps before scaling, so colours outside 0..1 saturate instead of wrapping round; 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t Byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rects that don't meet give a zero size, never a negative one: spans 0..10 and 20..30 yield x =
// 20 with width 0. Callers test the size and ignore the position then.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Reads one code point of UTF-8; malformed bytes come out as U+FFFD.
std::uint32_t NextCodepoint(const std::string& s, std::size_t& i) {
    // Needs i < s.size(). At least this byte is consumed whatever it holds, so a loop over the
    // string ends.
    auto c = std::uint8_t(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow; a continuation byte (0x80 to 0xBF) standing alone
    // gives -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte: masks 0x1F, 0x0F and 0x07 for one, two and three
    // following bytes. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts on it and a valid character
        // after a cut-off sequence survives.
        if (i >= s.size() || (std::uint8_t(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (std::uint8_t(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

// Deletes GL objects, so the context that made them must still be current. Names that are zero are
// skipped, which covers an Init that stopped halfway.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (unsigned p : programs_)
        if (p) glDeleteProgram(p);
    if (runtimeTexture_) glDeleteTextures(1, &runtimeTexture_);
}

// Stops at the first failure with the reason in error; whatever was made until then is left to the
// destructor.
bool UiRenderer::Init(std::string& error) {
    if (!font_.Open(error)) return false;
    for (int k = 0; k < kKinds; ++k) {
        programs_[k] =
            GlShader::Build(kVertex, (std::string(kFragmentHead) + kFragmentBodies[k]).c_str(), error);
        if (!programs_[k]) return false;
        uScale_[k] = glGetUniformLocation(programs_[k], "uScale");
        // Each kind samples its own texture unit: the font on 0, sprites on 1, the picture on 2.
        glUseProgram(programs_[k]);
        // Sampler uniforms are part of the program's state, so setting them once here is enough.
        // Kind 0 samples nothing, hence k - 1.
        if (k > 0) glUniform1i(glGetUniformLocation(programs_[k], "uTexture"), k - 1);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set: each pointer records the
    // buffer bound at that moment, and the vertex array keeps them for every later draw.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: the shader sees 0..255 as 0..1, which keeps a colour at four bytes per
    // vertex.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    // Room for 2048 quads of six vertices each before the list has to grow.
    vertices_.reserve(6 * 2048);
    return true;
}

// Every shape passes through here, in layout coordinates. The kind is read from the first vertex's
// u alone: below 0 is plain, 0..1 text, 2..3 a sprite, 4..5 the runtime picture, with the
// thresholds lying in the gaps. So all three vertices must belong to the same kind.
void UiRenderer::Triangle(Vertex a, Vertex b, Vertex c) {
    // The groups and pressed buttons above move, scale and fade what they hold.
    if (xf_.s != 1 || xf_.tx != 0 || xf_.ty != 0 || xf_.alpha != 1)
        for (Vertex* v : {&a, &b, &c}) {
            // With s = 0.5 and tx = 10, x = 100 lands on 60. Only position and alpha change;
            // texture coordinates stay.
            v->x = v->x * xf_.s + xf_.tx;
            v->y = v->y * xf_.s + xf_.ty;
            v->a = std::uint8_t(std::lround(float(v->a) * xf_.alpha));
        }
    // Consecutive triangles of one kind share a draw; tree order is kept. Plain triangles
    // without any see-through vertex skip blending.
    const int kind = a.u < 0 ? 0 : a.u < 1.5f ? 1 : a.u < 3.5f ? 2 : 3;
    // Has to come after the fade above, since a fading group turns an opaque colour into a
    // see-through one.
    const bool opaque = kind == 0 && a.a == 255 && b.a == 255 && c.a == 255;
    // A run starts at the current end of vertices_, so the runs lie back to back and cover the
    // whole list. A change of kind or of blending opens a new one, which costs a draw call.
    if (runs_.empty() || runs_.back().kind != kind || runs_.back().opaque != opaque)
        runs_.push_back({vertices_.size(), 0, kind, opaque});
    runs_.back().count += 3;
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

// Clips on the CPU, so clip changes need no scissor state and don't break a run. This happens
// before Triangle applies xf_, which means clip is in the same untransformed coordinates as r. A
// negative u0 marks a plain rect; empty, fully clipped or nearly invisible quads add nothing.
void UiRenderer::Quad(Rect r, Color c, Rect clip, float u0, float v0, float u1, float v1) {
    if (c.a <= 0.002f || r.w <= 0 || r.h <= 0) return;
    Rect k = Intersect(r, clip);
    if (k.w <= 0 || k.h <= 0) return;
    if (u0 < 0) {  // a plain rect: no texture
        // Both ends get -1 so that each corner carries the plain marker, whichever vertex comes
        // first in its triangle.
        u0 = u1 = -1;
        v0 = v1 = 0;
    } else if (k.x != r.x || k.y != r.y || k.w != r.w || k.h != r.h) {
        // Clipped glyph: crop its texture coordinates in proportion.
        float du = (u1 - u0) / r.w, dv = (v1 - v0) / r.h;
        // For r.x = 0, r.w = 10 and u from 0 to 0.1, a clip starting at x = 4 leaves a width of 6:
        // du is 0.01, so u now runs from 0.04 to 0.1 and the picture keeps its scale.
        float nu0 = u0 + (k.x - r.x) * du, nv0 = v0 + (k.y - r.y) * dv;
        u1 = nu0 + k.w * du;
        v1 = nv0 + k.h * dv;
        u0 = nu0;
        v0 = nv0;
    }
    const std::uint8_t R = Byte(c.r), G = Byte(c.g), B = Byte(c.b), A = Byte(c.a);
    // a and b are the top corners, d and e the bottom ones; the two triangles share the diagonal
    // from b to d.
    Vertex a{k.x, k.y, u0, v0, R, G, B, A}, b{k.x + k.w, k.y, u1, v0, R, G, B, A};
    Vertex d{k.x, k.y + k.h, u0, v1, R, G, B, A}, e{k.x + k.w, k.y + k.h, u1, v1, R, G, B, A};
    Triangle(a, d, b);
    Triangle(b, d, e);
}

void UiRenderer::Radial(Rect r, Color c, float fill, Rect clip) {
    // A pie from the top, clockwise; clipping is skipped for pies (icons sit inside their views).
    (void)clip;
    if (c.a <= 0.002f || fill <= 0) return;
    if (fill >= 1) return Quad(r, c, clip);
    const std::uint8_t R = Byte(c.r), G = Byte(c.g), B = Byte(c.b), A = Byte(c.a);
    // Half the diagonal of a rect is at most 0.7071 times its longer side, so a circle of 0.71
    // reaches past every corner. Clamping its points to the rect then gives a pie with straight
    // outer sides.
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, rad = std::max(r.w, r.h) * 0.71f;
    // A full turn would take 32 slices, so a quarter takes 8; tiny fills still get 2.
    const int steps = std::max(2, int(32 * fill));
    // t counts turns from the top. With y pointing down, sin for x and -cos for y run clockwise: t
    // = 0.25 gives the middle of the right side.
    auto at = [&](float t) {
        float ang = t * 6.2831853f;
        float x = std::clamp(cx + std::sin(ang) * rad, r.x, r.x + r.w);
        float y = std::clamp(cy - std::cos(ang) * rad, r.y, r.y + r.h);
        return Vertex{x, y, -1.0f, 0.0f, R, G, B, A};
    };
    Vertex centre{cx, cy, -1.0f, 0.0f, R, G, B, A};
    // The end of one slice and the start of the next come from the same expression, so they share
    // exact coordinates and no crack shows between them.
    for (int i = 0; i < steps; ++i)
        Triangle(centre, at(fill * float(i) / float(steps)), at(fill * float(i + 1) / float(steps)));
}

void UiRenderer::RoundRect(Rect r, float radius, Color c, Rect clip) {
    // The radius can't exceed half the shorter side: 30 on a 100 by 20 rect becomes 10, a pill.
    // The side strips then have no height and Quad drops them.
    radius = std::min({radius, r.w / 2, r.h / 2});
    // Corners under one and a half drawable pixels would not be seen, so a plain rect does.
    if (radius * dpi_ < 1.5f) return Quad(r, c, clip);
    if (c.a <= 0.002f || r.w <= 0 || r.h <= 0) return;
    const Rect k = Intersect(r, clip);
    if (k.w <= 0 || k.h <= 0) return;
    // A cross of three rects and a fan in each corner; fan points are held inside the clip.
    Quad({r.x + radius, r.y, r.w - 2 * radius, r.h}, c, clip);
    // The strips stop where the corner fans begin. The pieces meet without overlapping, so a
    // translucent colour isn't blended twice.
    Quad({r.x, r.y + radius, radius, r.h - 2 * radius}, c, clip);
    Quad({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c, clip);
    const std::uint8_t R = Byte(c.r), G = Byte(c.g), B = Byte(c.b), A = Byte(c.a);
    auto at = [&](float x, float y) {
        return Vertex{std::clamp(x, k.x, k.x + k.w), std::clamp(y, k.y, k.y + k.h), -1.0f, 0.0f, R, G, B, A};
    };
    // About one fan step per three pixels of radius: 12 at dpi_ 2 is 24 pixels, so 8 steps.
    const int steps = std::clamp(int(radius * dpi_ / 3), 3, 10);
    const float cx[4] = {r.x + radius, r.x + r.w - radius, r.x + r.w - radius, r.x + radius};
    const float cy[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
    for (int corner = 0; corner < 4; ++corner) {
        // Each corner sweeps a quarter turn from its start angle. With y down, pi points left and
        // 1.5 pi up, so corner 0 is the top left and the rest follow clockwise, the order of cx
        // and cy.
        const float start = 3.14159265f * (1.0f + 0.5f * float(corner));  // left, top, right, bottom
        const Vertex centre = at(cx[corner], cy[corner]);
        for (int i = 0; i < steps; ++i) {
            const float a0 = start + 1.5707963f * float(i) / float(steps);
            const float a1 = start + 1.5707963f * float(i + 1) / float(steps);
            Triangle(centre, at(cx[corner] + std::cos(a0) * radius, cy[corner] + std::sin(a0) * radius),
                     at(cx[corner] + std::cos(a1) * radius, cy[corner] + std::sin(a1) * radius));
        }
    }
}

// Paints back to front: shadow, outline, fill. Widget measures are in canvas units and are
// multiplied by canvasScale, while r is already in screen coordinates.
void UiRenderer::Shape(Rect r, Color fill, const Widget& w, float canvasScale, Rect clip) {
    const float radius = w.cornerRadius * canvasScale;
    if (w.shadowDepth > 0 && fill.a > 0.002f) {
        Color shadow = w.shadowColor;
        // The shadow fades along with the card that casts it.
        shadow.a *= fill.a;
        const float d = w.shadowDepth * canvasScale;
        // Under an opaque card only the band below its rounded bottom shows: the rest of the
        // shadow would be blended for nothing.
        const float hidden = fill.a >= 0.999f ? std::max(0.0f, r.h - std::min(radius, r.h / 2) - 1) : 0.0f;
        // For an opaque card 50 high with radius 10 and a shadow 4 deep, hidden is 39, so just the
        // band from 39 to 54 below the card's top is drawn.
        RoundRect({r.x, r.y + d, r.w, r.h}, radius, shadow,
                  Intersect(clip, {r.x, r.y + hidden, r.w, r.h + d - hidden}));
    }
    const float ow = w.outlineWidth * canvasScale;
    if (ow > 0 && w.outlineColor.a > 0.002f) {
        // The outline is a full shape lying under the fill, not a ring, so a see-through fill lets
        // its colour show.
        RoundRect(r, radius, w.outlineColor, clip);
        // Taking the outline's width off the radius too keeps the band even round the corners. If
        // the outline eats up the whole rect, the inner size is zero or less and nothing is drawn
        // on top.
        RoundRect({r.x + ow, r.y + ow, r.w - 2 * ow, r.h - 2 * ow}, std::max(0.0f, radius - ow), fill, clip);
    } else {
        RoundRect(r, radius, fill, clip);
    }
}

namespace {
// Rounded down, so a text on a scaled canvas never grows past the room it was laid out in.
int PixelSize(float size, float canvasScale, float dpi) {
    // The small addition keeps a product such as 15.999 from dropping to 15; a true 22.5 still
    // becomes 22.
    return std::clamp(int(std::floor(size * canvasScale * dpi + 0.01f)), 4, 300);
}
}  // namespace

// Finds the largest pixel size between the text's minimum and its own size that takes no more
// lines or room than allowed, by bisection. Texts without a usable minimum skip the search. The
// result is kept per text, because each trial is a full layout.
int UiRenderer::FittedPx(const Text& text, Rect r, float canvasScale) {
    const int own = PixelSize(text.fontSize, canvasScale, dpi_);
    if (text.minFontSize <= 0 || text.minFontSize >= text.fontSize) return own;
    // The address is just the key; the stored values are compared as well, so changed text, rect
    // or scale leads to a new search.
    auto it = fits_.find(&text);
    if (it != fits_.end()) {
        const Fit& f = it->second;
        if (f.w == r.w && f.h == r.h && f.scale == canvasScale && f.size == text.fontSize &&
            f.minSize == text.minFontSize && f.dpi == dpi_ && f.display == text.display &&
            f.text == text.text)
            return f.px;
    }
    // The room the text takes at its minimum is what it may take at any size.
    int low = PixelSize(text.minFontSize, canvasScale, dpi_), high = own;
    float lineH = 0, widest = 0;
    const int minLines = LayoutAt(text, r, low, lineH, widest);
    // A text that overflows even at its minimum size may overflow by that much, so low is
    // acceptable from the start and the search always has an answer.
    const float maxW = std::max(r.w, widest), maxH = std::max(r.h, lineH * float(minLines));
    while (low < high) {
        // Rounds up so that each step makes progress: with low 10 and high 11, mid is 11, and
        // either low rises or high falls. Rounding down would give 10 and could loop forever.
        const int mid = (low + high + 1) / 2;
        const int lines = LayoutAt(text, r, mid, lineH, widest);
        if (lines <= minLines && widest <= maxW && lineH * float(lines) <= maxH)
            low = mid;
        else
            high = mid - 1;
    }
    // Dropping everything costs no more than new searches.
    if (fits_.size() > 4096) fits_.clear();  // texts of scenes long gone
    Fit& f = fits_[&text];
    f.text.assign(text.text);  // a counter's new value reuses the old one's room
    f.w = r.w, f.h = r.h, f.scale = canvasScale, f.size = text.fontSize, f.minSize = text.minFontSize,
    f.dpi = dpi_, f.display = text.display;
    f.px = low;
    return low;
}

// Lays the text out again at the chosen size, since the search leaves lines_ as its last trial had
// them and a cached size leaves them from another text.
int UiRenderer::LayoutText(const Text& text, Rect r, float canvasScale, int& px, float& lineH) {
    px = FittedPx(text, r, canvasScale);
    float widest = 0;
    return LayoutAt(text, r, px, lineH, widest);
}

// Lines: split at newlines and wrap at spaces where a line grows wider than the rect.
int UiRenderer::LayoutAt(const Text& text, Rect r, int px, float& lineH, float& widest) {
    // Advances come in drawable pixels; inv turns them into logical units, in which r and the line
    // widths are measured.
    const float inv = 1.0f / dpi_;
    codepoints_.clear();
    for (std::size_t i = 0; i < text.text.size();) codepoints_.push_back(NextCodepoint(text.text, i));
    const FontAtlas::Style style = FontAtlas::StyleOf(text.bold, text.display);
    lineH = float(font_.LineHeight(px, style)) * inv;
    // A rect without width doesn't wrap at all.
    const float maxW = r.w > 0 ? r.w : 1e9f;
    int lineCount = 0;
    std::size_t start = 0, lastSpace = std::size_t(-1);
    float width = 0, widthAtSpace = 0;
    // The extra step at i == size closes the last line, so even an empty text yields one line.
    // Text past kMaxLines lines is dropped.
    for (std::size_t i = 0; i <= codepoints_.size() && lineCount < kMaxLines; ++i) {
        bool end = i == codepoints_.size() || codepoints_[i] == '\n';
        if (end) {
            lines_[lineCount++] = {start, i, width};
            start = i + 1;
            width = 0;
            lastSpace = std::size_t(-1);
            continue;
        }
        float adv = float(font_.Advance(codepoints_[i], px, style)) * inv;
        if (codepoints_[i] == ' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a wrapped line isn't aligned by
            // its trailing space.
            widthAtSpace = width;
        }
        // Without a space behind it a long word runs on past the rect, and a space at the very
        // start of a line can't produce an empty one.
        if (width + adv > maxW && lastSpace != std::size_t(-1) && lastSpace > start) {
            lines_[lineCount++] = {start, lastSpace, widthAtSpace};
            // The part of the word already measured moves to the new line and is measured again.
            // With "aa bb", 10 per character and 45 of room, the second b would reach 50: the
            // first line ends at width 20 and the new one starts with the first b's 10.
            start = lastSpace + 1;
            width = 0;
            for (std::size_t k = start; k < i; ++k)
                width += float(font_.Advance(codepoints_[k], px, style)) * inv;
            lastSpace = std::size_t(-1);
        }
        width += adv;
    }
    widest = 0;
    for (int l = 0; l < lineCount; ++l) widest = std::max(widest, lines_[l].width);
    return lineCount;
}

// Aligns each line by itself. A centred line wider than the rect sticks out equally on both sides:
// 120 in 100 starts 10 to the left.
float UiRenderer::LineX(const Text& text, Rect r, float width) {
    return text.alignment == Text::Align::Left    ? r.x
           : text.alignment == Text::Align::Right ? r.x + r.w - width
                                                  : r.x + (r.w - width) / 2;
}

// The box round the lines as DrawText would place them, before pixel rounding and without xf_. An
// empty text gives a point in the middle of r.
Rect UiRenderer::TextBounds(const Text& text, Rect r, float canvasScale) {
    if (text.text.empty()) return {r.x + r.w / 2, r.y + r.h / 2, 0, 0};
    int px = 0;
    float lineH = 0;
    const int lineCount = LayoutText(text, r, canvasScale, px, lineH);
    float left = 1e9f, right = -1e9f;
    for (int l = 0; l < lineCount; ++l) {
        left = std::min(left, LineX(text, r, lines_[l].width));
        right = std::max(right, LineX(text, r, lines_[l].width) + lines_[l].width);
    }
    const float height = lineH * float(lineCount);
    return {left, r.y + (r.h - height) / 2, right - left, height};
}

// Empty text has to be caught here, as LayoutAt would count it as one line.
int UiRenderer::TextLines(const Text& text, Rect r, float canvasScale) {
    if (text.text.empty()) return 0;
    int px = 0;
    float lineH = 0;
    return LayoutText(text, r, canvasScale, px, lineH);
}

void UiRenderer::DrawText(const Text& text, Rect r, float canvasScale, Rect clip) {
    if (text.text.empty() || text.color.a <= 0.002f) return;
    int px = 0;
    float lineH = 0;
    const int lineCount = LayoutText(text, r, canvasScale, px, lineH);
    const float inv = 1.0f / dpi_;
    const FontAtlas::Style style = FontAtlas::StyleOf(text.bold, text.display);
    // The block of lines is centred vertically; when too tall it overhangs top and bottom alike.
    float y = r.y + (r.h - lineH * float(lineCount)) / 2;
    for (int l = 0; l < lineCount; ++l, y += lineH) {
        const Line& line = lines_[l];
        // Glyphs start on whole drawable pixels, so each shows its bitmap texel for pixel (the
        // atlas is sampled nearest, the cheap filter on software GL).
        float x = std::round(LineX(text, r, line.width) * dpi_) * inv;
        // At dpi_ 1.5, y = 10.2 is 15.3 pixels, rounded to 15 and so back to 10. y itself stays
        // unrounded, so the error doesn't add up from line to line.
        const float top = std::round(y * dpi_) * inv;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = font_.Get(codepoints_[i], px, style);
            // Glyphs without a bitmap still move the pen.
            if (g.w > 0)
                Quad({x + float(g.left) * inv, top + float(g.top) * inv, float(g.w) * inv, float(g.h) * inv},
                     text.color, clip, g.u0, g.v0, g.u1, g.v1);
            x += float(g.advance) * inv;
        }
    }
}

// Expects width * height * 4 bytes of tightly packed RGBA and a current GL context. From then on
// images whose sprite equals name show this picture; a later call replaces both name and picture.
void UiRenderer::SetRuntimeImage(const std::string& name, const std::uint8_t* rgba, int width, int height) {
    assert(rgba && width > 0 && height > 0);
    runtimeName_ = name;
    // A new picture leaves the vertices as they were, so this counter is what makes
    // AppendSignature differ.
    ++runtimeVersion_;
    if (!runtimeTexture_) glGenTextures(1, &runtimeTexture_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, runtimeTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // From client memory: the driver copies it and nothing waits for the GPU. A picture of the
    // same size reuses the storage.
    if (width == runtimeW_ && height == runtimeH_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        runtimeW_ = width;
        runtimeH_ = height;
    }
    // The default minifying filter reads mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);
}

// Null tells the caller to draw the image as a coloured shape. The copy is chosen by the longer
// side in drawable pixels: 40 by 30 at dpi_ 2 asks for 80.
const SpriteAtlas::Uv* UiRenderer::SpriteOf(const Image& image, Rect r) {
    if (image.sprite.empty() || !spritesShown_) return nullptr;
    const SpriteAtlas::Uv* uv = sprites_.Find(image.sprite, std::max(r.w, r.h) * dpi_);
    // The data check names a missing sprite at start-up; one drawn from code falls back to its colour.
    if (!uv && sprites_.count() > 0 && missing_.insert(image.sprite).second)
        Log::Warning("no sprite \"" + image.sprite + "\"; drawing its colour");
    return uv;
}

void UiRenderer::DrawSprite(const Image& image, const SpriteAtlas::Uv& uv, Rect r, float f, Rect clip) {
    constexpr float kShift = 2;  // marks sprite texels for the shader
    float u0 = uv.u0 + kShift, v0 = uv.v0, u1 = uv.u1 + kShift, v1 = uv.v1;
    switch (image.type) {
        // Rect and texture are cut by the same fraction, so the picture is uncovered rather than
        // squeezed: f = 0.25 on an 80 wide image shows its left quarter in 20 units.
        case Image::Type::FilledHorizontal:
            r.w *= f;
            u1 = u0 + (u1 - u0) * f;
            break;
        case Image::Type::FilledVertical:
            // Fills from the bottom up: the lower edge and v1 stay put while the top edge and v0
            // come down.
            r.y += r.h * (1 - f);
            r.h *= f;
            v0 = v1 - (v1 - v0) * f;
            break;
        case Image::Type::Simple:
        case Image::Type::FilledRadial:
            break;  // a pie of a picture is drawn whole
    }
    Quad(r, image.color, clip, u0, v0, u1, v1);
}

// Sets xf_ for the object and all below it, lets WalkOwn draw them, then puts the old transform
// back. Inactive, destroyed or fully faded objects return before xf_ is touched, and their
// children are skipped with them.
void UiRenderer::Walk(GameObject* object, float canvasScale, Rect clip) {
    if (!object->activeInHierarchy() || object->IsDestroyed()) return;
    const RectTransform* rt = object->GetComponent<RectTransform>();
    // A group, or a button held down, draws what it holds moved, scaled about its centre and faded.
    const Xf outer = xf_;
    float gs = 1, gx = 0, gy = 0, ga = 1;
    if (const auto* group = object->GetComponent<WidgetGroup>()) {
        gs = group->scale;
        gx = group->offset.x * canvasScale;
        gy = group->offset.y * canvasScale;
        ga = std::clamp(group->alpha, 0.0f, 1.0f);
        if (ga <= 0.002f) return;
    }
    if (const auto* button = object->GetComponent<Button>();
        button && button->pressed() && button->interactable) {
        gs *= kPressedScale;
        gy += button->shadowDepth * canvasScale * 0.5f;  // it sinks onto its shadow
    }
    if (gs != 1 || gx != 0 || gy != 0 || ga != 1) {
        const Rect box = rt ? rt->ScreenRect() : Rect{};
        // With the centre at 100 and gs = 0.5, bx is 50, so a point at 120 moves to 110, half as
        // far from the centre. An object without a RectTransform scales about the origin.
        const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
        // p -> c + (p - c) * gs + g, then the outer transform.
        const float bx = cx * (1 - gs) + gx, by = cy * (1 - gs) + gy;
        // Folds the local step into the outer one: outer.s * (gs * p + b) + outer.t. Nested groups
        // thus need one multiply and add per vertex, however deep they are.
        xf_.s = outer.s * gs;
        xf_.tx = outer.s * bx + outer.tx;
        xf_.ty = outer.s * by + outer.ty;
        xf_.alpha = outer.alpha * ga;
    }
    WalkOwn(object, rt, canvasScale, clip);
    // Siblings visited next must not inherit this object's transform.
    xf_ = outer;
}

// Widgets are drawn in component order and the children after them, so children lie on top of
// their parent.
void UiRenderer::WalkOwn(GameObject* object, const RectTransform* rt, float canvasScale, Rect clip) {
    Rect r{};
    bool haveRect = false;
    Rect childClip = clip;
    for (const auto& comp : object->components()) {
        auto* w = dynamic_cast<Widget*>(comp.get());
        if (!w || !w->enabled()) continue;
        if (!haveRect) {
            r = rt ? rt->ScreenRect() : Rect{};
            haveRect = true;
        }
        if (auto* slider = dynamic_cast<Slider*>(w)) {
            Color back = slider->backColor;
            back.a *= w->color.a;
            Quad(r, back, clip);
            // Painted over the full-width background, from the left edge.
            Quad({r.x, r.y, r.w * slider->normalizedValue(), r.h}, slider->fillColor, clip);
        } else if (auto* text = dynamic_cast<Text*>(w)) {
            DrawText(*text, r, canvasScale, clip);
        } else if (auto* image = dynamic_cast<Image*>(w)) {
            float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
            // Checked before the atlas, so the runtime picture wins over a sprite of the same
            // name; fill type and amount don't apply to it.
            if (!runtimeName_.empty() && image->sprite == runtimeName_) {
                // The whole picture; u shifted by 4 tells the shader to sample it.
                Quad(r, image->color, clip, 4, 0, 5, 1);
                continue;
            }
            if (const SpriteAtlas::Uv* uv = SpriteOf(*image, r)) {
                DrawSprite(*image, *uv, r, f, clip);
                continue;
            }
            switch (image->type) {
                case Image::Type::Simple:
                    Shape(r, image->color, *image, canvasScale, clip);
                    break;
                case Image::Type::FilledHorizontal:
                    Quad({r.x, r.y, r.w * f, r.h}, image->color, clip);
                    break;
                case Image::Type::FilledVertical:
                    Quad({r.x, r.y + r.h * (1 - f), r.w, r.h * f}, image->color, clip);
                    break;
                case Image::Type::FilledRadial:
                    Radial(r, image->color, f, clip);
                    break;
            }
        } else if (auto* button = dynamic_cast<Button*>(w)) {
            Color c = button->color;
            if (button->pressed()) c = Color(c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a);
            // Both factors can apply: pressed and not interactable leaves 0.82 * 0.6 = 0.492 of
            // the colour.
            if (!button->interactable) c = Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a);
            Shape(r, c, *button, canvasScale, clip);
        } else if (dynamic_cast<ScrollView*>(w)) {
            Quad(r, w->color, clip);
            // Narrows the clip for the children alone; widgets on this object keep the outer one.
            // Intersecting means a nested scroll view can't show more than the view round it.
            childClip = Intersect(childClip, r);
        }
    }
    for (GameObject* child : object->children()) Walk(child, canvasScale, childClip);
}

void UiRenderer::Draw(Scene& scene, float logicalW, float logicalH, int drawW, int drawH) {
    Layout(scene, logicalW, logicalH, drawW);
    Submit(logicalW, logicalH, drawW, drawH);
}

// Builds vertices_ and runs_ without drawing them. Both are emptied first, so a screen without
// size leaves nothing for Submit to draw.
void UiRenderer::Layout(Scene& scene, float logicalW, float logicalH, int drawW) {
    drawCalls_ = 0;
    vertices_.clear();
    runs_.clear();
    if (logicalW <= 0 || logicalH <= 0) return;
    // Drawable pixels per logical unit, such as 2 for 800 over 400. It must be set before the
    // walk, because font sizes, corner steps and sprite choice depend on it.
    dpi_ = std::max(0.25f, float(drawW) / logicalW);
    sprites_.Refresh();
    canvases_.clear();
    for (Canvas* c : scene.ui().canvases())
        if (c && c->enabled() && c->gameObject()->activeInHierarchy() && !c->gameObject()->IsDestroyed())
            canvases_.push_back(c);
    // Stable insertion sort by sorting order: a handful of canvases, and no temporary buffer.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    const Rect screen{0, 0, logicalW, logicalH};
    // A big screen's glyphs can fill the atlas halfway through a frame; it then starts again and
    // the quads laid out before hold stale texels, so the frame is laid out once more.
    for (int pass = 0; pass < 2; ++pass) {
        // Comparing the count before and after the walk shows whether the atlas started again
        // during it. Two passes are the limit, so a frame can't loop here.
        const std::uint64_t resets = font_.resets();
        vertices_.clear();
        runs_.clear();
        xf_ = Xf{};
        for (Canvas* c : canvases_) Walk(c->gameObject(), c->ScaleFactor(), screen);
        if (font_.resets() == resets) break;
    }
}

// Appends bytes describing the laid-out frame, so that two frames can be compared without drawing.
// It adds to out and doesn't clear it.
void UiRenderer::AppendSignature(std::vector<std::uint8_t>& out) const {
    const auto put = [&out](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    // Padding bytes would hold arbitrary values and make equal frames look different.
    static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4, "vertices are compared as bytes");
    put(vertices_.data(), vertices_.size() * sizeof(Vertex));
    for (const Run& run : runs_) {
        // run.first is left out because it is the sum of the counts before it.
        const std::uint32_t key[3] = {std::uint32_t(run.count), std::uint32_t(run.kind),
                                      std::uint32_t(run.opaque)};
        put(key, sizeof key);
    }
    put(&runtimeVersion_, sizeof runtimeVersion_);
    put(&dpi_, sizeof dpi_);
}

// Measures painted area in screens, split by whether blending is on. Overlaps count each time, so
// the result can exceed 1.
void UiRenderer::CoveredScreens(float logicalW, float logicalH, float& opaque, float& blended) const {
    opaque = blended = 0;
    if (logicalW <= 0 || logicalH <= 0) return;
    for (const Run& run : runs_) {
        float area = 0;
        for (std::size_t i = run.first; i + 2 < run.first + run.count; i += 3) {
            // Corners held to the screen: exact for the rects the UI is made of.
            float x[3], y[3];
            for (int k = 0; k < 3; ++k) {
                x[k] = std::clamp(vertices_[i + std::size_t(k)].x, 0.0f, logicalW);
                y[k] = std::clamp(vertices_[i + std::size_t(k)].y, 0.0f, logicalH);
            }
            // Half the cross product of two sides; fabs makes the winding irrelevant. The two
            // triangles of a full-screen quad give half a screen each.
            area += std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) / 2;
        }
        (run.opaque ? opaque : blended) += area / (logicalW * logicalH);
    }
}

// Draws the laid-out triangles as flat colours in a single call, without textures or blending, so
// glyphs and sprites come out as filled rects. It works on a copy, leaving vertices_ and runs_
// ready for Submit.
void UiRenderer::SubmitPlain(float logicalW, float logicalH, int drawW, int drawH) {
    if (vertices_.empty() || logicalW <= 0 || logicalH <= 0) return;
    plain_.assign(vertices_.begin(), vertices_.end());
    for (Vertex& v : plain_) v.u = -1;  // no texture
    glViewport(0, 0, drawW, drawH);
    glDisable(GL_BLEND);
    glUseProgram(programs_[0]);
    glUniform4f(uScale_[0], 2.0f / logicalW, -2.0f / logicalH, -1.0f, 1.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = plain_.size() * sizeof(Vertex);
    // vbo_ and its capacity are shared with Submit, so growth in either serves both.
    if (bytes > vboCapacity_) {
        vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), plain_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(plain_.size()));
    glBindVertexArray(0);
}

void UiRenderer::Submit(float logicalW, float logicalH, int drawW, int drawH) {
    if (vertices_.empty() || logicalW <= 0 || logicalH <= 0) return;

    glViewport(0, 0, drawW, drawH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so each one needs its own copy of the scale.
    for (int k = 0; k < kKinds; ++k) {
        glUseProgram(programs_[k]);
        glUniform4f(uScale_[k], 2.0f / logicalW, -2.0f / logicalH, -1.0f, 1.0f);
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, runtimeTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sprites_.texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vboCapacity_) {
        // At least doubles, so a slowly growing UI rarely reallocates: 120000 bytes needed with
        // room for 100000 makes 200000.
        vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    // The uniform loop above left the last program in use, so tracking starts from that one.
    unsigned bound = programs_[kKinds - 1];
    bool blendOff = false;
    for (const Run& run : runs_) {
        const unsigned want = programs_[run.kind];
        if (want != bound) glUseProgram(bound = want);
        // Touches the blend state just where it changes between runs; blending was switched on
        // above, which blendOff = false reflects.
        if (run.opaque != blendOff) (blendOff = run.opaque) ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // The last run may have left blending either way, so it is set to off for whatever draws next.
    glDisable(GL_BLEND);
}

}  // namespace vorna
