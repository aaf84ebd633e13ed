#include "platform/VoxelModel.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace vorna {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool ToInt(std::string_view s, int& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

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
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) continue;
        const std::string_view cmd = w[0];
        if (cmd == "size") {
            if (w.size() != 4 || !ToInt(w[1], m.sx_) || !ToInt(w[2], m.sy_) || !ToInt(w[3], m.sz_))
                return fail("size needs three whole numbers");
            if (m.sx_ < 1 || m.sy_ < 1 || m.sz_ < 1 || m.sx_ > kMaxExtent || m.sy_ > kMaxExtent || m.sz_ > kMaxExtent)
                return fail("size must be 1.." + std::to_string(kMaxExtent) + " per axis");
            m.cells_.assign(std::size_t(m.sx_ * m.sy_ * m.sz_), 0);
        } else if (cmd == "scale") {
            float a = 0, b = 0, c = 0;
            if (w.size() == 2 && ToFloat(w[1], a)) b = c = a;
            else if (!(w.size() == 4 && ToFloat(w[1], a) && ToFloat(w[2], b) && ToFloat(w[3], c)))
                return fail("scale needs one or three numbers");
            if (a <= 0 || b <= 0 || c <= 0 || a > 100 || b > 100 || c > 100) return fail("scale must be above 0 and at most 100");
            m.scale_ = {a, b, c};
        } else if (cmd == "origin") {
            float a, b, c;
            if (w.size() != 4 || !ToFloat(w[1], a) || !ToFloat(w[2], b) || !ToFloat(w[3], c))
                return fail("origin needs three numbers");
            m.origin_ = {a, b, c};
        } else if (cmd == "color") {
            if (w.size() < 3 || w.size() > 4 || w[1].size() != 1 || w[2].size() != 6)
                return fail("color needs a one-character key and a hex colour like 5a8f3c");
            unsigned rgb = 0;
            auto r = std::from_chars(w[2].data(), w[2].data() + 6, rgb, 16);
            if (r.ec != std::errc() || r.ptr != w[2].data() + 6) return fail("bad hex colour");
            bool fixed = w.size() == 4;
            if (fixed && w[3] != "fixed") return fail("the only colour flag is \"fixed\"");
            if (m.palette_.size() >= 250) return fail("too many colours");
            for (const auto& e : m.palette_)
                if (e.key == w[1][0]) return fail("colour key defined twice");
            m.palette_.push_back({w[1][0], std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), fixed});
        } else if (cmd == "box" || cmd == "voxel" || cmd == "clear") {
            if (m.cells_.empty()) return fail("size must come first");
            const bool isClear = cmd == "clear";
            const std::size_t first = isClear ? 1 : 2;
            const std::size_t need = (cmd == "voxel" ? 3 : 6) + first;
            if (w.size() != need) return fail(std::string(cmd) + " has the wrong number of values");
            int index = 0;
            if (!isClear) {
                if (w[1].size() != 1) return fail("colour key must be one character");
                for (std::size_t i = 0; i < m.palette_.size(); ++i)
                    if (m.palette_[i].key == w[1][0]) index = int(i) + 1;
                if (!index) return fail("unknown colour key '" + std::string(w[1]) + "'");
            }
            int v[6] = {0, 0, 0, 1, 1, 1};
            for (std::size_t i = first; i < need; ++i)
                if (!ToInt(w[i], v[i - first])) return fail("expected a whole number");
            if (v[3] < 1 || v[4] < 1 || v[5] < 1) return fail("box sizes must be at least 1");
            if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] + v[3] > m.sx_ || v[1] + v[4] > m.sy_ || v[2] + v[5] > m.sz_)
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

MeshData VoxelModel::Mesh() const {
    MeshData out;
    static constexpr int kDirs[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Corners of each face, counter-clockwise seen from outside.
    static constexpr float kFace[6][4][3] = {
        {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},  // +x
        {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}},  // -x
        {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},  // +y
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},  // -y
        {{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}},  // +z
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},  // -z
    };
    bool any = false;
    for (int y = 0; y < sy_; ++y)
        for (int z = 0; z < sz_; ++z)
            for (int x = 0; x < sx_; ++x) {
                int c = At(x, y, z);
                if (!c) continue;
                const Entry& e = palette_[std::size_t(c - 1)];
                for (int f = 0; f < 6; ++f) {
                    if (At(x + kDirs[f][0], y + kDirs[f][1], z + kDirs[f][2])) continue;
                    if (out.vertices.size() + 4 > 65535) return out;  // 16-bit indices; models stay far below
                    auto base = std::uint16_t(out.vertices.size());
                    for (const auto& k : kFace[f]) {
                        Vec3 p{(float(x) + k[0] - origin_.x) * scale_.x, (float(y) + k[1] - origin_.y) * scale_.y,
                               (float(z) + k[2] - origin_.z) * scale_.z};
                        if (!any) out.boundsMin = out.boundsMax = p;
                        any = true;
                        out.boundsMin = {std::min(out.boundsMin.x, p.x), std::min(out.boundsMin.y, p.y), std::min(out.boundsMin.z, p.z)};
                        out.boundsMax = {std::max(out.boundsMax.x, p.x), std::max(out.boundsMax.y, p.y), std::max(out.boundsMax.z, p.z)};
                        out.vertices.push_back({p.x, p.y, p.z, float(kDirs[f][0]), float(kDirs[f][1]), float(kDirs[f][2]), e.r,
                                                e.g, e.b, std::uint8_t(e.fixed ? 0 : 255)});
                    }
                    for (int i : {0, 1, 2, 0, 2, 3}) out.indices.push_back(std::uint16_t(base + i));
                }
            }
    return out;
}

}  // namespace vorna
