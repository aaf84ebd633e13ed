/*
 * Turns the text of a voxel model into a grid of palette indices, and that grid into a triangle
 * mesh. Parse works line by line and gives up at the first bad one, so a model it returns has
 * passed each check. Cells are single bytes, x running fastest, then z, then y; 0 is empty and any
 * other value is a palette index plus one. Coarse and Mesh read the grid through At, which answers
 * 0 outside it, so neither needs edge cases of its own. Coarse yields an ordinary model, which
 * Mesh can take in turn.
 */
#include "platform/VoxelModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace vorna {
namespace {

// The words are views into `line`, valid only while the text behind it lives. Counting '\r' as a
// blank lets files with Windows line ends parse alike.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave i and j both at the end, which must not add an empty word.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word has to be a number: "12x" stops early and fails, as does a value too big for int.
// `v` may have been written even then.
bool ToInt(std::string_view s, int& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The copy supplies the terminating zero strtof needs. NaN fails v == v; infinity gets through and
// is stopped by the range checks in Parse.
bool ToFloat(std::string_view s, float& v) {
    // from_chars for floats is not in every standard library this builds with.
    std::string copy(s);
    char* end = nullptr;
    v = std::strtof(copy.c_str(), &end);
    return end && *end == 0 && !copy.empty() && v == v;
}

}  // namespace

int VoxelModel::At(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= sx_ || y >= sy_ || z >= sz_) return 0;
    // In a grid of size 8 12 6, the cell (1, 2, 3) is at (2 * 6 + 3) * 8 + 1 = 121.
    return cells_[std::size_t((y * sz_ + z) * sx_ + x)];
}

int VoxelModel::FilledCount() const {
    int n = 0;
    for (auto c : cells_) n += c != 0;
    return n;
}

std::optional<VoxelModel> VoxelModel::Parse(std::string_view text, std::string& error) {
    VoxelModel m;
    int lineNo = 0;
    // Holds lineNo by reference, so the message names the line being read at the time of the call;
    // the nullopt it returns becomes Parse's own result.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    std::size_t pos = 0;
    // With <=, empty text still gets one pass as a blank line. The loop ends because pos moves to
    // one past the last newline or the end of the text.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        // Cut before the words are split, so '#' can never serve as a colour key.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) continue;
        const std::string_view cmd = w[0];
        if (cmd == "size") {
            if (w.size() != 4 || !ToInt(w[1], m.sx_) || !ToInt(w[2], m.sy_) || !ToInt(w[3], m.sz_))
                return fail("size needs three whole numbers");
            // Checked before the product below: 64 * 64 * 64 = 262144 cells at most, well within
            // an int.
            if (m.sx_ < 1 || m.sy_ < 1 || m.sz_ < 1 || m.sx_ > kMaxExtent || m.sy_ > kMaxExtent ||
                m.sz_ > kMaxExtent)
                return fail("size must be 1.." + std::to_string(kMaxExtent) + " per axis");
            // A second size line empties the grid again but keeps the palette, scale and origin.
            m.cells_.assign(std::size_t(m.sx_ * m.sy_ * m.sz_), 0);
        } else if (cmd == "scale") {
            float a = 0, b = 0, c = 0;
            if (w.size() == 2 && ToFloat(w[1], a))
                b = c = a;
            else if (!(w.size() == 4 && ToFloat(w[1], a) && ToFloat(w[2], b) && ToFloat(w[3], c)))
                return fail("scale needs one or three numbers");
            if (a <= 0 || b <= 0 || c <= 0 || a > 100 || b > 100 || c > 100)
                return fail("scale must be above 0 and at most 100");
            m.scale_ = {a, b, c};
        } else if (cmd == "origin") {
            float a, b, c;
            if (w.size() != 4 || !ToFloat(w[1], a) || !ToFloat(w[2], b) || !ToFloat(w[3], c))
                return fail("origin needs three numbers");
            // Within a few model sizes of the grid: anything further is a typing slip.
            const float most = 4.0f * float(kMaxExtent);
            if (std::fabs(a) > most || std::fabs(b) > most || std::fabs(c) > most)
                return fail("origin must lie within " + std::to_string(int(most)) + " voxels of the grid");
            m.origin_ = {a, b, c};
        } else if (cmd == "color") {
            if (w.size() < 3 || w.size() > 4 || w[1].size() != 1 || w[2].size() != 6)
                return fail("color needs a one-character key and a hex colour like 5a8f3c");
            unsigned rgb = 0;
            auto r = std::from_chars(w[2].data(), w[2].data() + 6, rgb, 16);
            if (r.ec != std::errc() || r.ptr != w[2].data() + 6) return fail("bad hex colour");
            bool fixed = w.size() == 4;
            if (fixed && w[3] != "fixed") return fail("the only colour flag is \"fixed\"");
            // Cells store index + 1 in a byte, so the palette has to stay below 256 entries; with
            // this limit the highest value is 250.
            if (m.palette_.size() >= 250) return fail("too many colours");
            for (const auto& e : m.palette_)
                if (e.key == w[1][0]) return fail("colour key defined twice");
            // The casts keep the low byte: for 5a8f3c, rgb >> 8 is 5a8f and the green stored is
            // 8f.
            m.palette_.push_back(
                {w[1][0], std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), fixed});
        } else if (cmd == "box" || cmd == "voxel" || cmd == "clear") {
            if (m.cells_.empty()) return fail("size must come first");
            const bool isClear = cmd == "clear";
            const std::size_t first = isClear ? 1 : 2;
            // Counts the command word too: 5 words for voxel, 8 for box, 7 for clear, which has no
            // key.
            const std::size_t need = (cmd == "voxel" ? 3 : 6) + first;
            if (w.size() != need) return fail(std::string(cmd) + " has the wrong number of values");
            // Stays 0 for clear, so the fill loop below writes empty cells. A key must be defined
            // on an earlier line than its first use.
            int index = 0;
            if (!isClear) {
                if (w[1].size() != 1) return fail("colour key must be one character");
                for (std::size_t i = 0; i < m.palette_.size(); ++i)
                    if (m.palette_[i].key == w[1][0]) index = int(i) + 1;
                if (!index) return fail("unknown colour key '" + std::string(w[1]) + "'");
            }
            // The sizes default to 1, which makes a voxel a 1x1x1 box.
            int v[6] = {0, 0, 0, 1, 1, 1};
            for (std::size_t i = first; i < need; ++i)
                if (!ToInt(w[i], v[i - first])) return fail("expected a whole number");
            if (v[3] < 1 || v[4] < 1 || v[5] < 1) return fail("box sizes must be at least 1");
            // Compared without adding, so no value a file holds can overflow the check.
            const int extent[3] = {m.sx_, m.sy_, m.sz_};
            // In an extent of 8, a box at 2 may be 6 wide (6 > 8 - 2 is false) but not 7.
            for (int a = 0; a < 3; ++a)
                if (v[a] < 0 || v[a] >= extent[a] || v[a + 3] > extent[a] - v[a])
                    return fail("outside the model's size");
            for (int y = v[1]; y < v[1] + v[4]; ++y)
                for (int z = v[2]; z < v[2] + v[5]; ++z)
                    for (int x = v[0]; x < v[0] + v[3]; ++x)
                        m.cells_[std::size_t((y * m.sz_ + z) * m.sx_ + x)] = std::uint8_t(index);
        } else {
            return fail("unknown command \"" + std::string(cmd) + "\"");
        }
    }
    if (m.cells_.empty()) {
        lineNo = 0;
        return fail("no size given");
    }
    return m;
}

VoxelModel VoxelModel::Coarse() const {
    VoxelModel c;
    // Rounds up so an odd last layer isn't lost: 5 becomes 3, and the third coarse cell covers
    // layer 4 and the empty space beyond.
    c.sx_ = (sx_ + 1) / 2;
    c.sy_ = (sy_ + 1) / 2;
    c.sz_ = (sz_ + 1) / 2;
    // Doubling the scale and halving the origin keeps the model in place: grid point 8 with origin
    // 4 and scale 0.1 lands at 0.4, and coarse point 4 gives (4 - 2) * 0.2 = 0.4.
    c.scale_ = scale_ * 2.0f;
    c.origin_ = origin_ * 0.5f;
    c.palette_ = palette_;
    c.cells_.assign(std::size_t(c.sx_ * c.sy_ * c.sz_), 0);
    for (int y = 0; y < c.sy_; ++y)
        for (int z = 0; z < c.sz_; ++z)
            for (int x = 0; x < c.sx_; ++x) {
                // Eight slots are enough even if each of the eight cells has a different colour.
                int counts[8] = {}, colours[8] = {}, kinds = 0, filled = 0;
                for (int k = 0; k < 8; ++k) {
                    // The bits of k pick the cell: bit 0 steps x, bit 1 y, bit 2 z, so k = 5 is
                    // one further along x and z.
                    int v = At(2 * x + (k & 1), 2 * y + ((k >> 1) & 1), 2 * z + (k >> 2));
                    if (!v) continue;
                    ++filled;
                    int i = 0;
                    while (i < kinds && colours[i] != v) ++i;
                    if (i == kinds) colours[kinds++] = v;
                    ++counts[i];
                }
                if (filled < 2) continue;
                int best = 0;
                // The strict comparison gives a tie to the colour met first in the order of k.
                for (int i = 1; i < kinds; ++i)
                    if (counts[i] > counts[best]) best = i;
                c.cells_[std::size_t((y * c.sz_ + z) * c.sx_ + x)] = std::uint8_t(colours[best]);
            }
    return c;
}

MeshData VoxelModel::Mesh() const {
    // Greedy meshing: for each face direction and slice, the visible faces of one colour are
    // merged into as few rectangles as fit (software GL pays for every vertex).
    MeshData out;
    // Tells whether the bounds hold a real corner yet; growing them from zero would wrongly take
    // in the origin.
    bool any = false;
    const int size[3] = {sx_, sy_, sz_};
    std::vector<int> mask;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = 1; sign >= -1; sign -= 2) {
            // The other two axes in cyclic order: y, z for x; z, x for y; x, y for z. The winding
            // below relies on it.
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const int nu = size[ua], nv = size[va];
            mask.assign(std::size_t(nu * nv), 0);
            for (int slice = 0; slice < size[axis]; ++slice) {
                for (int v = 0; v < nv; ++v)
                    for (int u = 0; u < nu; ++u) {
                        int c[3];
                        c[axis] = slice;
                        c[ua] = u;
                        c[va] = v;
                        int here = At(c[0], c[1], c[2]);
                        c[axis] += sign;
                        // A face shows when the neighbour on its side is empty. At the grid's edge
                        // the neighbour is outside, so At gives 0 and the face is kept.
                        mask[std::size_t(v * nu + u)] = here && !At(c[0], c[1], c[2]) ? here : 0;
                    }
                for (int v = 0; v < nv; ++v)
                    for (int u = 0; u < nu;) {
                        const int colour = mask[std::size_t(v * nu + u)];
                        if (!colour) {
                            ++u;
                            continue;
                        }
                        int w = 1;
                        while (u + w < nu && mask[std::size_t(v * nu + u + w)] == colour) ++w;
                        int h = 1;
                        // A row joins only if all w of its cells have the colour, so the result
                        // stays a full rectangle.
                        for (bool grow = true; grow && v + h < nv; h += grow ? 1 : 0)
                            for (int k = 0; k < w; ++k)
                                if (mask[std::size_t((v + h) * nu + u + k)] != colour) {
                                    grow = false;
                                    break;
                                }
                        // Cleared so that later rows don't emit the same faces again.
                        for (int dv = 0; dv < h; ++dv)
                            for (int du = 0; du < w; ++du) mask[std::size_t((v + dv) * nu + u + du)] = 0;
                        if (out.vertices.size() + 4 > 65535)
                            return out;  // 16-bit indices; models stay far below
                        const Entry& e = palette_[std::size_t(colour - 1)];
                        // Voxel 3 has its positive face at grid plane 4 and its negative one at 3.
                        const float plane = float(slice + (sign > 0 ? 1 : 0));
                        const float corners[4][2] = {{float(u), float(v)},
                                                     {float(u + w), float(v)},
                                                     {float(u + w), float(v + h)},
                                                     {float(u), float(v + h)}};
                        float n[3] = {0, 0, 0};
                        n[axis] = float(sign);
                        Vec3 p[4];
                        for (int k = 0; k < 4; ++k) {
                            float g[3];
                            g[axis] = plane;
                            g[ua] = corners[k][0];
                            g[va] = corners[k][1];
                            p[k] = {(g[0] - origin_.x) * scale_.x, (g[1] - origin_.y) * scale_.y,
                                    (g[2] - origin_.z) * scale_.z};
                        }
                        // u, v, axis is a right-handed order, so (u, v) runs counter-clockwise seen from
                        // +axis.
                        const bool flip = sign < 0;
                        // Taken before the four corners are added, so it is the index of the
                        // first.
                        auto base = std::uint16_t(out.vertices.size());
                        for (int k = 0; k < 4; ++k) {
                            const Vec3& q = p[k];
                            if (!any) out.boundsMin = out.boundsMax = q;
                            any = true;
                            out.boundsMin = {std::min(out.boundsMin.x, q.x), std::min(out.boundsMin.y, q.y),
                                             std::min(out.boundsMin.z, q.z)};
                            out.boundsMax = {std::max(out.boundsMax.x, q.x), std::max(out.boundsMax.y, q.y),
                                             std::max(out.boundsMax.z, q.z)};
                            out.vertices.push_back({q.x, q.y, q.z, n[0], n[1], n[2], e.r, e.g, e.b,
                                                    std::uint8_t(e.fixed ? 0 : 255)});
                        }
                        static constexpr int kFront[6] = {0, 1, 2, 0, 2, 3};
                        static constexpr int kBack[6] = {0, 2, 1, 0, 3, 2};
                        for (int i : flip ? kBack : kFront) out.indices.push_back(std::uint16_t(base + i));
                        u += w;
                    }
            }
        }
    return out;
}

}  // namespace vorna
