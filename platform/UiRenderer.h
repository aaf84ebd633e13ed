#pragma once
// Draws every Canvas of a scene: panels and images (with fill), sliders, buttons and text, in
// tree order, batched: plain rects, text, sprites and the runtime picture each in a program of its own.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Color.h"
#include "engine/ui/RectTransform.h"
#include "platform/FontAtlas.h"
#include "platform/SpriteAtlas.h"

namespace vorna {

class Canvas;
class GameObject;
class Image;
class Scene;
class Text;
class Widget;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);
    /// Draws the UI; rects are in logical pixels, the target is `drawW`×`drawH` pixels.
    void Draw(Scene& scene, float logicalW, float logicalH, int drawW, int drawH);
    /// The two halves of Draw: lays the quads out (no drawing), then draws what was laid out.
    void Layout(Scene& scene, float logicalW, float logicalH, int drawW);
    void Submit(float logicalW, float logicalH, int drawW, int drawH);
    /// The last Layout's quads as plain opaque colour in one draw (the benchmark's floor).
    void SubmitPlain(float logicalW, float logicalH, int drawW, int drawH);
    /// Appends the bytes of what the last Layout will draw, so two frames can be compared.
    void AppendSignature(std::vector<std::uint8_t>& out) const;
    /// The screens the last Layout covers (its quads' area over the target's), opaque and blended.
    void CoveredScreens(float logicalW, float logicalH, float& opaque, float& blended) const;
    int lastQuads() const { return int(vertices_.size() / 6); }
    int lastDrawCalls() const { return drawCalls_; }
    FontAtlas& font() { return font_; }
    /// Where a text's lines land inside its rect `r` (logical pixels), as the last Draw's
    /// resolution lays them out: wrapped, aligned and centred vertically (they may overflow `r`).
    Rect TextBounds(const Text& text, Rect r, float canvasScale);
    /// How many lines a text takes in its rect, wrapped as TextBounds wraps it.
    int TextLines(const Text& text, Rect r, float canvasScale);
    /// The size a text is drawn at in its rect, in logical pixels (em size, after any shrinking).
    float TextPixelSize(const Text& text, Rect r, float canvasScale) {
        return float(FittedPx(text, r, canvasScale)) / dpi_;
    }
    SpriteAtlas& sprites() { return sprites_; }
    /// Off: images are drawn as the plain squares of their colour (benchmarks compare the two).
    void SetSpritesShown(bool on) { spritesShown_ = on; }
    /// A picture made while the game runs (the captured frame): images whose sprite is `name`
    /// show it whole. RGBA, rows from the top, opaque. One such picture at a time; a new one
    /// replaces it. Uploaded once here, so drawing it costs no more than a sprite.
    void SetRuntimeImage(const std::string& name, const std::uint8_t* rgba, int width, int height);

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Run {
        std::size_t first, count;
        int kind;  // 0 plain, 1 text, 2 sprite, 3 runtime picture
        bool opaque;
    };
    void Walk(GameObject* object, float canvasScale, Rect clip);
    /// The widgets of one object and its children, under the transform in xf_.
    void WalkOwn(GameObject* object, const RectTransform* rt, float canvasScale, Rect clip);
    /// A rect with round corners (a plain quad when the radius is under a pixel).
    void RoundRect(Rect r, float radius, Color c, Rect clip);
    /// A panel's or button's backing with the looks its widget asks for.
    void Shape(Rect r, Color fill, const Widget& w, float canvasScale, Rect clip);
    struct Xf {
        float s = 1, tx = 0, ty = 0, alpha = 1;
    };
    Xf xf_;
    static constexpr float kPressedScale = 0.95f;
    void Quad(Rect r, Color c, Rect clip, float u0 = -1, float v0 = 0, float u1 = 0, float v1 = 0);
    void Radial(Rect r, Color c, float fill, Rect clip);
    void Triangle(Vertex a, Vertex b, Vertex c);
    void DrawText(const Text& text, Rect r, float canvasScale, Rect clip);
    struct Line {
        std::size_t begin, end;
        float width;
    };
    static constexpr int kMaxLines = 64;
    /// Wraps the text into lines_ at its fitted size; the count, with the pixel size and the line height.
    int LayoutText(const Text& text, Rect r, float canvasScale, int& px, float& lineH);
    /// The same at pixel size `px`; the widest line's width comes back in `widest`.
    int LayoutAt(const Text& text, Rect r, int px, float& lineH, float& widest);
    /// The pixel size a text draws at: its own, or for a text that may shrink, the largest from
    /// its minimum up that takes no more lines, width or height than the minimum does.
    int FittedPx(const Text& text, Rect r, float canvasScale);
    struct Fit {
        std::string text;
        float w, h, scale, size, minSize, dpi;
        bool display;
        int px;
    };
    std::unordered_map<const Text*, Fit> fits_;  // checked against all it was worked out from
    static float LineX(const Text& text, Rect r, float width);
    const SpriteAtlas::Uv* SpriteOf(const Image& image, Rect r);
    void DrawSprite(const Image& image, const SpriteAtlas::Uv& uv, Rect r, float fill, Rect clip);

    FontAtlas font_;
    SpriteAtlas sprites_;
    std::string runtimeName_;
    unsigned runtimeTexture_ = 0;
    int runtimeW_ = 0, runtimeH_ = 0;
    std::uint32_t runtimeVersion_ = 0;         // a new picture changes the frame even with the same quads
    std::unordered_set<std::string> missing_;  // sprites already reported
    static constexpr int kKinds = 4;
    unsigned programs_[kKinds] = {}, vao_ = 0, vbo_ = 0;
    int uScale_[kKinds] = {-1, -1, -1, -1};
    std::vector<Vertex> vertices_;
    std::vector<Vertex> plain_;  // the floor's copy of the quads
    std::vector<Run> runs_;
    std::vector<Canvas*> canvases_;
    std::vector<std::uint32_t> codepoints_;
    Line lines_[kMaxLines];
    std::size_t vboCapacity_ = 0;
    float dpi_ = 1;  // drawable pixels per logical pixel
    int drawCalls_ = 0;
    bool spritesShown_ = true;
};

}  // namespace vorna
