/*
 * Parses text descriptions of icons into lists of drawing operations and rasterises them into
 * square RGBA images. LoadDir hands files to Parse, which resolves colours and copies in used
 * sprites at once, so Rasterise just walks a finished list. Shapes are distance functions over a
 * 100-unit square, and the distance to an edge also gives the antialiasing. SetCurrent publishes a
 * book as a shared const pointer, and a generation counter lets readers notice the change.
 */
#include "engine/ui/SpriteBook.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <mutex>
#include <sstream>

#include "engine/Mathf.h"
#include "engine/NumberText.h"
#include "engine/Storage.h"

namespace vorna {
namespace {

constexpr float kDesign = 100.0f;  // the side of the design square
constexpr float kPi = 3.14159265f;

struct V2 {
    float x, y;
};

float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distances (negative inside), in design units.
float Segment(V2 p, V2 a, V2 b) {
    const float ex = b.x - a.x, ey = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
    const float ee = ex * ex + ey * ey;
    // Projects p onto the segment and clamps to its ends: p (5, 3) against (0, 0)-(10, 0) gives t
    // = 0.5 and distance 3. A segment of zero length uses t = 0 and acts as a point.
    const float t = ee > 0 ? std::clamp((wx * ex + wy * ey) / ee, 0.0f, 1.0f) : 0.0f;
    return Len(wx - ex * t, wy - ey * t);
}

// The nearest edge gives the distance and an even-odd crossing count gives the sign, so an area
// that the outline winds around twice counts as outside.
float Polygon(V2 p, const std::vector<float>& v) {
    const std::size_t n = v.size() / 2;
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last vertex, which includes the closing edge without
    // repeating the first point in the data.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const V2 a{v[2 * i], v[2 * i + 1]}, b{v[2 * j], v[2 * j + 1]};
        d = std::min(d, Segment(p, a, b));
        // Comparing both ends with the same strict test counts a vertex shared by two edges
        // consistently. It also skips horizontal edges, so the division by b.y - a.y is not
        // reached with zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// The indexes into v follow the order of the numbers in Parse's usage strings, with a rect's
// radius last. Changing one side means changing Bound and the other as well.
float Distance(const SpriteBook::Op& op, V2 p) {
    const auto& v = op.v;
    using K = SpriteBook::Op::Kind;
    switch (op.kind) {
        case K::Circle:
            return Len(p.x - v[0], p.y - v[1]) - v[2];
        case K::Ellipse: {
            // Scales the ellipse to a unit circle, where the edge lies at k = 1, and scales back
            // by the smaller radius. This is exact on the edge and an estimate elsewhere: with
            // radii 40 and 20, a point 50 to the right gives 5, not 10.
            const float k = Len((p.x - v[0]) / v[2], (p.y - v[1]) / v[3]);
            return (k - 1) * std::min(v[2], v[3]);
        }
        case K::Rect: {
            // Limits the radius to half the shorter side: a 20 by 10 rect with radius 8 uses 5.
            const float r = std::min({v[4], v[2] / 2, v[3] / 2});
            const float qx = std::abs(p.x - (v[0] + v[2] / 2)) - v[2] / 2 + r;
            const float qy = std::abs(p.y - (v[1] + v[3] / 2)) - v[3] / 2 + r;
            // The first term measures from the rounded corners and sides outside; the second is
            // negative only inside, where the first is zero.
            return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        }
        case K::Ring:
            return std::abs(Len(p.x - v[0], p.y - v[1]) - v[2]) - v[3] / 2;
        case K::Arc: {
            // Angles: 0 points up, growing clockwise on screen.
            const float dx = p.x - v[0], dy = p.y - v[1];
            float a = Mathf::Atan2(dx, -dy) * 180.0f / kPi;
            const float from = v[4], to = v[5];
            while (a < from) a += 360;
            while (a > from + 360) a -= 360;
            // The loops above bring the angle into the turn that starts at `from`, so an arc may
            // run through the top: from 270 to 450, a point at 90 becomes 450 and is still on the
            // arc.
            if (a <= to) return std::abs(Len(dx, dy) - v[2]) - v[3] / 2;
            auto end = [&](float deg) {
                const float r = deg * kPi / 180.0f;
                return V2{v[0] + Mathf::Sin(r) * v[2], v[1] - Mathf::Cos(r) * v[2]};
            };
            const V2 e0 = end(from), e1 = end(to);
            // Beyond the ends the distance runs to the nearer end point, which gives the arc round
            // caps.
            return std::min(Len(p.x - e0.x, p.y - e0.y), Len(p.x - e1.x, p.y - e1.y)) - v[3] / 2;
        }
        case K::Line:
            return Segment(p, {v[0], v[1]}, {v[2], v[3]}) - v[4] / 2;
        case K::Poly:
            return Polygon(p, v);
        case K::Outline:
        case K::Shadow:
        case K::Layer:
            break;
    }
    // Outlines, shadows and layers have no geometry of their own, so they report a point far
    // outside.
    return 1e9f;
}

// The bounds of a shape: outside them its distance is positive.
void Bound(SpriteBook::Op& op) {
    using K = SpriteBook::Op::Kind;
    const auto& v = op.v;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (op.kind) {
        case K::Circle:
            x0 = v[0] - v[2], y0 = v[1] - v[2], x1 = v[0] + v[2], y1 = v[1] + v[2];
            break;
        case K::Ellipse:
            x0 = v[0] - v[2], y0 = v[1] - v[3], x1 = v[0] + v[2], y1 = v[1] + v[3];
            break;
        case K::Rect:
            x0 = v[0], y0 = v[1], x1 = v[0] + v[2], y1 = v[1] + v[3];
            break;
        case K::Ring:
        case K::Arc: {
            // An arc takes the bounds of its full ring, which is larger than needed but holds for
            // any pair of angles.
            const float r = v[2] + v[3] / 2;
            x0 = v[0] - r, y0 = v[1] - r, x1 = v[0] + r, y1 = v[1] + r;
            break;
        }
        case K::Line:
            x0 = std::min(v[0], v[2]) - v[4] / 2, x1 = std::max(v[0], v[2]) + v[4] / 2;
            y0 = std::min(v[1], v[3]) - v[4] / 2, y1 = std::max(v[1], v[3]) + v[4] / 2;
            break;
        case K::Poly:
            x0 = y0 = 1e9f, x1 = y1 = -1e9f;
            for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                x0 = std::min(x0, v[i]), x1 = std::max(x1, v[i]), y0 = std::min(y0, v[i + 1]),
                y1 = std::max(y1, v[i + 1]);
            break;
        case K::Outline:
        case K::Shadow:
        case K::Layer:
            // The box is left unset for these kinds, so code must check IsShape before reading it,
            // as Union and Rasterise do.
            return;
    }
    op.box[0] = x0, op.box[1] = y0, op.box[2] = x1, op.box[3] = y1;
}

bool Near(const SpriteBook::Op& op, V2 p, float margin) {
    return p.x >= op.box[0] - margin && p.x <= op.box[2] + margin && p.y >= op.box[1] - margin &&
           p.y <= op.box[3] + margin;
}

bool IsShape(const SpriteBook::Op& op) {
    using K = SpriteBook::Op::Kind;
    return op.kind != K::Outline && op.kind != K::Shadow && op.kind != K::Layer;
}

// The union of the shapes from `begin` to `end` at a point, where it is under `margin`:
// erasing shapes cut it.
float Union(const std::vector<SpriteBook::Op>& ops, std::size_t begin, std::size_t end, V2 p, float margin) {
    float d = 1e9f;
    for (std::size_t i = begin; i < end; ++i) {
        if (!IsShape(ops[i]) || !Near(ops[i], p, margin)) continue;
        const float s = Distance(ops[i], p);
        // Order matters: an eraser cuts the shapes before it, and a later shape can fill the hole
        // again.
        d = ops[i].color.erase ? std::max(d, -s) : std::min(d, s);
    }
    return d;
}

bool ParseHex(std::string_view s, SpriteBook::Rgba& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
    // Parsing must reach the end of the text: in "#12345g" it stops at the g, and the colour is
    // rejected.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    // Six digits get a full alpha byte: #ff8000 becomes ff8000ff.
    if (s.size() == 7) value = (value << 8) | 0xFF;
    out = {float((value >> 24) & 255) / 255.0f, float((value >> 16) & 255) / 255.0f,
           float((value >> 8) & 255) / 255.0f, float(value & 255) / 255.0f, false};
    return true;
}

std::atomic<std::uint64_t> g_generation{0};
std::mutex g_currentMutex;
std::shared_ptr<const SpriteBook> g_current;

}  // namespace

bool SpriteBook::LoadDir(const std::filesystem::path& dir, std::string& error) {
    dir_ = dir;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".sprites") files.push_back(entry.path());
    if (ec) {
        error = dir.string() + ": cannot be read (" + ec.message() + ")";
        return false;
    }
    // Directory order is unspecified, and `use` finds only names parsed earlier. Sorting makes the
    // order repeatable and lets a file use sprites from files that sort before it.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string text;
        if (!Storage::ReadFile(f, text)) {
            error = f.string() + ": cannot be read";
            return false;
        }
        // The first error stops the load, and the files parsed before it stay in the book, so
        // false can mean a partly filled book.
        if (!Parse(text, f.string(), error)) return false;
    }
    return true;
}

bool SpriteBook::Parse(std::string_view text, const std::string& file, std::string& error) {
    // Colour names last for one call, so files do not see one another's. Operations copy the
    // colour's value, so redefining a name affects only later lines.
    std::map<std::string, Rgba, std::less<>> colors;
    Sprite* current = nullptr;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> t;
        std::istringstream words(line);
        for (std::string w; words >> w;) {
            // "#" then a blank (or nothing) starts a comment; "#" then hex digits is a colour.
            if (w[0] == '#' && (w.size() == 1 || !std::isxdigit(static_cast<unsigned char>(w[1])))) break;
            t.push_back(w);
        }
        if (t.empty()) continue;
        // Returns false so that callers can report and leave in one statement.
        auto fail = [&](const std::string& problem) {
            error = file + ":" + std::to_string(lineNo) + ": " + problem;
            return false;
        };
        auto number = [&](const std::string& s, float& out) { return NumberText::Parse(s, out); };
        auto color = [&](const std::string& s, Rgba& out) {
            // "none" is an eraser rather than a transparent colour: the erase flag makes the shape
            // cut the layer.
            if (s == "none") {
                out = {0, 0, 0, 1, true};
                return true;
            }
            if (s[0] == '#') return ParseHex(s, out);
            auto it = colors.find(s);
            if (it == colors.end()) return false;
            out = it->second;
            return true;
        };
        const std::string& word = t[0];
        // Handled before the check for a current sprite, so colours may stand at the top of a
        // file; one inside a sprite does not end it.
        if (word == "color") {
            Rgba c;
            if (t.size() != 3 || t[2][0] != '#' || !ParseHex(t[2], c))
                return fail("wants: color NAME #rrggbb[aa]");
            colors[t[1]] = c;
            continue;
        }
        if (word == "sprite" || word == "template") {
            if (t.size() != 2) return fail("wants: " + word + " NAME");
            // Sprites and templates share one set of names across the files loaded into this book.
            if (sprites_.count(t[1]))
                return fail("\"" + t[1] + "\" is drawn twice (also in " + sprites_.find(t[1])->second.file +
                            ")");
            current = &sprites_[t[1]];
            current->file = file;
            current->isTemplate = word == "template";
            continue;
        }
        if (!current) return fail("\"" + word + "\" before the first sprite");
        if (word == "layer") {
            if (t.size() != 1) return fail("layer takes nothing");
            current->ops.push_back({Op::Kind::Layer, {}, {}});
            continue;
        }
        if (word == "use") {
            auto it = sprites_.find(t.size() == 2 ? t[1] : std::string());
            // The sprite being drawn is refused, and other names must already exist, so uses
            // cannot form a cycle.
            if (t.size() != 2 || it == sprites_.end() || &it->second == current)
                return fail("use wants the name of a sprite or template drawn above");
            const std::vector<Op> more = it->second.ops;
            // The operations are copied as they stand now. Layer lines come along too, and they
            // split the layers of the sprite that uses them.
            current->ops.insert(current->ops.end(), more.begin(), more.end());
            continue;
        }
        struct Shape {
            const char* name;
            Op::Kind kind;
            // This count drives both the length check and the position of the colour, so it must
            // match the usage text.
            std::size_t numbers;  // before the colour
            bool colorFirst;
            const char* usage;
        };
        static const Shape kShapes[] = {
            {"circle", Op::Kind::Circle, 3, false, "circle CX CY R COLOUR"},
            {"ellipse", Op::Kind::Ellipse, 4, false, "ellipse CX CY RX RY COLOUR"},
            {"rect", Op::Kind::Rect, 4, false, "rect X Y W H COLOUR [RADIUS]"},
            {"ring", Op::Kind::Ring, 4, false, "ring CX CY R WIDTH COLOUR"},
            {"arc", Op::Kind::Arc, 6, false, "arc CX CY R WIDTH FROM TO COLOUR"},
            {"line", Op::Kind::Line, 5, false, "line X1 Y1 X2 Y2 WIDTH COLOUR"},
            {"poly", Op::Kind::Poly, 0, true, "poly COLOUR X Y X Y X Y ..."},
            {"star", Op::Kind::Poly, 5, false, "star CX CY POINTS OUTER INNER COLOUR [TURN]"},
            {"outline", Op::Kind::Outline, 1, false, "outline WIDTH COLOUR"},
            {"shadow", Op::Kind::Shadow, 2, false, "shadow DX DY COLOUR"},
        };
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (word == s.name) shape = &s;
        if (!shape) return fail("unknown drawing \"" + word + "\"");
        Op op{shape->kind, {}, {}};
        const std::string usage = std::string("wants: ") + shape->usage;
        if (shape->colorFirst) {
            // Eight words are the command, the colour and three points; an even total means that
            // the coordinates come in pairs.
            if (t.size() < 8 || t.size() % 2 != 0 || !color(t[1], op.color)) return fail(usage);
            for (std::size_t i = 2; i < t.size(); ++i) {
                float f = 0;
                if (!number(t[i], f)) return fail(usage);
                op.v.push_back(f);
            }
        } else {
            const bool optional = word == "rect" || word == "star";
            // The command and the colour add two to the count, so a circle has 3 + 2 = 5 words. A
            // rect or star may have one more.
            if (t.size() != shape->numbers + 2 && !(optional && t.size() == shape->numbers + 3))
                return fail(usage);
            for (std::size_t i = 1; i <= shape->numbers; ++i) {
                float f = 0;
                if (!number(t[i], f)) return fail(usage);
                op.v.push_back(f);
            }
            if (!color(t[shape->numbers + 1], op.color))
                return fail("unknown colour \"" + t[shape->numbers + 1] + "\"");
            float extra = 0;
            if (t.size() == shape->numbers + 3 && !number(t.back(), extra)) return fail(usage);
            // Pushed even when omitted, as 0 for square corners, because Distance reads v[4] for
            // any rect.
            if (word == "rect") op.v.push_back(extra);
            if (word == "star") {
                // The cast drops a fraction, so 5.9 points become 5.
                const int points = int(op.v[2]);
                if (points < 3 || points > 32) return fail("a star has 3 to 32 points");
                const float cx = op.v[0], cy = op.v[1], outer = op.v[3], inner = op.v[4];
                op.v.clear();
                for (int i = 0; i < 2 * points; ++i) {
                    // Corners alternate between the outer and inner radius, 180 / points degrees
                    // apart: 5 points give ten corners 36 degrees apart. With a turn of 0 the
                    // first points up.
                    const float a = (extra + 180.0f * float(i) / float(points)) * kPi / 180.0f;
                    const float r = i % 2 ? inner : outer;
                    op.v.push_back(cx + Mathf::Sin(a) * r);
                    op.v.push_back(cy - Mathf::Cos(a) * r);
                }
            }
        }
        if ((shape->kind == Op::Kind::Outline || shape->kind == Op::Kind::Shadow) && op.color.erase)
            return fail(std::string(shape->name) + " cannot erase");
        // Must come after the star's numbers have been replaced by its corners, since the bounds
        // of a Poly read v as coordinate pairs.
        Bound(op);
        current->ops.push_back(std::move(op));
    }
    // Checked after the last line, because a sprite is entered before its drawings are read.
    // Templates are held to it too, while a lone layer line counts as a drawing.
    for (const auto& [name, s] : sprites_)
        if (s.file == file && s.ops.empty()) {
            error = file + ": sprite \"" + name + "\" draws nothing";
            return false;
        }
    return true;
}

// Templates are reported as absent here and in Names, though FileOf and Rasterise find them by
// name.
bool SpriteBook::Has(std::string_view name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() && !it->second.isTemplate;
}

std::vector<std::string> SpriteBook::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, s] : sprites_)
        if (!s.isTemplate) names.push_back(name);
    return names;
}

std::string SpriteBook::FileOf(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? std::string() : it->second.file;
}

// Returns size * size * 4 bytes, row by row from the top, with the colours premultiplied by alpha.
// An unknown name or a size of zero or less gives an empty vector.
std::vector<std::uint8_t> SpriteBook::Rasterise(std::string_view name, int size) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end() || size <= 0) return {};
    const std::vector<Op>& ops = it->second.ops;
    const std::size_t n = std::size_t(size) * std::size_t(size);
    // `lay` holds the layer being drawn and `base` the finished ones below it. The separation lets
    // erasers, outlines and shadows act on one layer alone.
    std::vector<float> base(n * 4, 0.0f), lay(n * 4, 0.0f);  // premultiplied
    std::vector<float> shapes(n, 1e9f);                      // union of the layer's shapes so far
    std::size_t layerStart = 0;
    const float unit = kDesign / float(size);  // design units per pixel
    auto at = [&](std::size_t i) {
        // Samples at pixel centres: at size 50 a pixel is 2 units wide, and the first centre is at
        // 1.
        return V2{(float(i % std::size_t(size)) + 0.5f) * unit, (float(i / std::size_t(size)) + 0.5f) * unit};
    };
    // Makes an edge ramp one pixel wide: coverage is 0.5 on the edge, 0 from half a pixel outside
    // and 1 from half a pixel inside.
    auto coverage = [&](float d) { return std::clamp(0.5f - d / unit, 0.0f, 1.0f); };
    // Beyond this a shape neither colours a pixel nor reaches it through an outline.
    float reach = unit;
    // The widest outline sets the reach, because it reads distances that shapes store only on the
    // pixels they visit; a smaller reach would cut the outline off.
    for (const Op& op : ops)
        if (op.kind == Op::Kind::Outline) reach = std::max(reach, op.v[0] + unit);
    // Puts the layer over the base, then clears its colours and distances so the next layer starts
    // empty.
    auto flatten = [&] {
        for (std::size_t i = 0; i < n; ++i) {
            float* b = &base[i * 4];
            float* l = &lay[i * 4];
            for (int j = 0; j < 4; ++j) b[j] = l[j] + b[j] * (1 - l[3]);
            for (int j = 0; j < 4; ++j) l[j] = 0;
            shapes[i] = 1e9f;
        }
    };
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const Op& op = ops[k];
        if (op.kind == Op::Kind::Layer) {
            flatten();
            // Shadows gather shapes from this index on, so they do not repeat those of earlier
            // layers.
            layerStart = k + 1;
            continue;
        }
        // A shape visits only the pixels it can reach; outlines and shadows visit them all.
        std::size_t x0 = 0, y0 = 0, x1 = std::size_t(size), y1 = std::size_t(size);
        if (IsShape(op)) {
            auto lo = [&](float v) {
                // The clamp must precede the cast, since converting a negative float to an
                // unsigned type is undefined. For a box from 30 to 70 at size 50 with reach 2, the
                // pixels run from 14 up to, but not including, 36.
                return std::size_t(std::clamp(std::floor((v - reach) / unit), 0.0f, float(size)));
            };
            auto hi = [&](float v) {
                return std::size_t(std::clamp(std::ceil((v + reach) / unit), 0.0f, float(size)));
            };
            x0 = lo(op.box[0]), y0 = lo(op.box[1]), x1 = hi(op.box[2]), y1 = hi(op.box[3]);
        }
        auto paint = [&](std::size_t i) {
            float* p = &lay[i * 4];
            if (IsShape(op)) {
                const float d = Distance(op, at(i));
                // Stored before the early return below, since a later outline needs the distance
                // on pixels that the shape itself does not colour.
                shapes[i] = op.color.erase ? std::max(shapes[i], -d) : std::min(shapes[i], d);
                const float c = coverage(d);
                if (c <= 0) return;
                if (op.color.erase) {
                    // Fades all four premultiplied channels together, which keeps the remaining
                    // colour unchanged and leaves the layers in `base` alone.
                    for (int j = 0; j < 4; ++j) p[j] *= 1 - c;
                    return;
                }
                const float a = op.color.a * c;
                p[0] = op.color.r * a + p[0] * (1 - a);
                p[1] = op.color.g * a + p[1] * (1 - a);
                p[2] = op.color.b * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            } else {
                // Under the layer: a widened or a moved copy of its shapes so far.
                const V2 q = at(i);
                // Subtracting the width grows the shape: a pixel 3 units outside gets -1 with
                // width 4 and is covered. A shadow moves the sampled point back by its offset and
                // tests the shapes drawn before it in this layer.
                const float d = op.kind == Op::Kind::Outline
                                    ? shapes[i] - op.v[0]
                                    : Union(ops, layerStart, k, {q.x - op.v[0], q.y - op.v[1]}, unit);
                // The factor 1 - p[3] fills just what the layer leaves open, which puts this
                // colour underneath. A second outline or shadow therefore lies below the first.
                const float a = op.color.a * coverage(d) * (1 - p[3]);
                p[0] += op.color.r * a;
                p[1] += op.color.g * a;
                p[2] += op.color.b * a;
                p[3] += a;
            }
        };
        for (std::size_t y = y0; y < y1; ++y)
            for (std::size_t x = x0; x < x1; ++x) paint(y * std::size_t(size) + x);
    }
    // The last layer has no layer line after it, so it is merged here.
    flatten();
    std::vector<std::uint8_t> out(n * 4);
    for (std::size_t i = 0; i < n * 4; ++i)
        out[i] = std::uint8_t(std::lround(std::clamp(base[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

std::shared_ptr<const SpriteBook> SpriteBook::Current() {
    std::lock_guard lock(g_currentMutex);
    // The copy shares ownership, so a caller can go on using its book after another replaces it.
    return g_current;
}

void SpriteBook::SetCurrent(std::shared_ptr<const SpriteBook> book) {
    std::lock_guard lock(g_currentMutex);
    g_current = std::move(book);
    // Raised after the swap and under the lock, so a reader that sees the new number gets this
    // book or a later one from Current.
    ++g_generation;
}

// Takes no lock, so callers can compare it with a remembered number before fetching the book
// again.
std::uint64_t SpriteBook::CurrentGeneration() {
    return g_generation.load();
}

}  // namespace vorna
