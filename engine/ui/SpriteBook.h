#pragma once
// The UI's pictures, kept as small vector drawings in text files ("*.sprites") so that they diff
// like code. A file holds named colours and sprites; each sprite is a list of shapes on a 100×100
// design square, drawn in order and turned into pixels (anti-aliased) when asked:
//
//   color gold #f5c542              a named colour (or write #rrggbb / #rrggbbaa in place)
//   template badge                  a sprite that other sprites `use` but that is not drawn alone
//   sprite coin                     a sprite of the atlas
//     circle 50 50 40 gold          cx cy r
//     ellipse 50 50 30 20 gold      cx cy rx ry
//     rect 20 20 60 60 gold 8       x y w h [corner radius]
//     ring 50 50 30 6 gold          cx cy r width
//     arc 50 50 30 6 -90 90 gold    cx cy r width from to (degrees, 0 up, clockwise)
//     line 20 20 80 80 6 gold       x1 y1 x2 y2 width (round ends)
//     poly gold 50 10 90 90 10 90   colour then corner points
//     star 50 50 5 40 18 gold [0]   cx cy points outer inner [turn in degrees]
//     use badge                     the shapes of a template or an earlier sprite
//     layer                         starts a layer over what was drawn so far
//     outline 4 #000000             under the layer's shapes so far, widened by 4
//     shadow 2 4 #00000066          under the layer's shapes so far, moved by (2, 4)
//   The colour `none` erases what lies under the shape in its layer.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

class SpriteBook {
public:
    /// Reads every "*.sprites" file of `dir` in name order. False with `error`
    /// ("file:line: problem") at the first fault; the book then holds what came before it.
    bool LoadDir(const std::filesystem::path& dir, std::string& error);
    /// Adds the sprites of one file's text; `file` names it in errors and in FileOf.
    bool Parse(std::string_view text, const std::string& file, std::string& error);

    bool Has(std::string_view name) const;
    /// Names of the sprites (templates left out), sorted.
    std::vector<std::string> Names() const;
    /// The file a sprite was read from; empty if unknown.
    std::string FileOf(std::string_view name) const;
    /// The folder LoadDir read.
    const std::filesystem::path& dir() const { return dir_; }

    /// The sprite as `size`×`size` RGBA pixels with premultiplied alpha, top row first; empty
    /// for an unknown name.
    std::vector<std::uint8_t> Rasterise(std::string_view name, int size) const;

    /// The book the running game drew its data from (the renderer builds its atlas from it);
    /// null before the data was loaded.
    static std::shared_ptr<const SpriteBook> Current();
    static void SetCurrent(std::shared_ptr<const SpriteBook> book);
    /// Counts SetCurrent calls, so a renderer knows when to rebuild.
    static std::uint64_t CurrentGeneration();

    struct Rgba {
        float r = 0, g = 0, b = 0, a = 0;
        bool erase = false;
    };
    struct Op {
        enum class Kind { Circle, Ellipse, Rect, Ring, Arc, Line, Poly, Outline, Shadow, Layer } kind;
        std::vector<float> v;  // the numbers, or the corner points of a polygon
        Rgba color;
        float box[4] = {0, 0, 0, 0};  // a shape's bounds (x0, y0, x1, y1), in design units
    };

private:
    struct Sprite {
        std::string file;
        bool isTemplate = false;
        std::vector<Op> ops;
    };
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::filesystem::path dir_;
};

}  // namespace vorna
