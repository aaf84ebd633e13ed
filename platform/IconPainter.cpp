/*
 * Renders a voxel mesh to an RGBA image on the CPU. A backdrop is painted into float buffers at
 * four times the size, then the mesh is projected orthographically, fitted to the canvas and
 * rasterised with a depth buffer over it. The final step averages each block of samples into one
 * output pixel. Colour, coverage and depth share one row-major index, so the three buffers must
 * keep the same dimensions.
 */
#include "platform/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorna {
namespace {

constexpr int kSupersample = 4;

struct Rgb {
    float r, g, b;
};

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Normalised(Vec3 v) {
    float l = std::sqrt(Dot(v, v));
    return {v.x / l, v.y / l, v.z / l};
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Coverage of a square with rounded corners at a pixel centre, softened over one pixel.
float RoundedSquare(float x, float y, float size) {
    // The distance is measured to an inner square shrunk by the radius, which rounds the corners.
    // With size 100 the radius is 20, the inset 3 and the inner square runs from 23 to 77. Halfway
    // down, x = 3.5 lies 19.5 outside it, giving coverage 1; x = 2.5 lies 20.5 outside, giving 0.
    const float radius = size * 0.2f, inset = size * 0.03f;
    const float lo = inset + radius, hi = size - inset - radius;
    const float dx = std::max({lo - x, 0.0f, x - hi}), dy = std::max({lo - y, 0.0f, y - hi});
    const float outside = std::sqrt(dx * dx + dy * dy) - radius;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace

std::vector<std::uint8_t> IconPainter::Paint(const VoxelModel& model, int size) {
    const int big = size * kSupersample;
    const std::size_t count = std::size_t(big) * std::size_t(big);
    std::vector<Rgb> colour(count);
    // Depth grows towards the viewer, so minus infinity lets the first face at a sample win over
    // the backdrop.
    std::vector<float> alpha(count), depth(count, -std::numeric_limits<float>::infinity());

    // The backdrop: a night-blue rounded square, lighter at the top.
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x) {
            const float t = float(y) / float(big);
            const std::size_t i = std::size_t(y) * std::size_t(big) + std::size_t(x);
            colour[i] = {0.16f - 0.08f * t, 0.32f - 0.14f * t, 0.52f - 0.2f * t};
            alpha[i] = RoundedSquare(float(x) + 0.5f, float(y) + 0.5f, float(big));
        }

    const MeshData mesh = model.Mesh();
    const Vec3 eye = Normalised({1.0f, 0.9f, 1.0f});
    const Vec3 right = Normalised(Cross({0, 1, 0}, eye));
    // Both inputs are perpendicular unit vectors, so the result needs no normalising.
    const Vec3 up = Cross(eye, right);
    const Vec3 light = Normalised({0.5f, 1.0f, 0.8f});

    struct Projected {
        float x, y, z;
    };
    std::vector<Projected> p(mesh.vertices.size());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const VoxelVertex& v = mesh.vertices[i];
        const Vec3 pos{v.px, v.py, v.pz};
        // Height is negated because image rows run downwards, while z along the eye direction is
        // larger for nearer points.
        p[i] = {Dot(pos, right), -Dot(pos, up), Dot(pos, eye)};
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    }
    // One scale for both axes keeps the proportions; the longer side fills 74% of the canvas. At
    // size 64 the canvas is 256 wide, so that side spans about 189 samples.
    const float scale = 0.74f * float(big) / std::max(maxX - minX, maxY - minY);
    const float offX = 0.5f * float(big) - 0.5f * (minX + maxX) * scale;
    const float offY = 0.5f * float(big) - 0.5f * (minY + maxY) * scale;
    for (Projected& q : p) q = {q.x * scale + offX, q.y * scale + offY, q.z};

    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::size_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        const Projected a = p[ia], b = p[ib], c = p[ic];
        // This is twice the signed area. Dividing the weights by it makes them positive inside the
        // triangle for either winding, so no face is culled and depth alone decides. Edge-on
        // triangles are skipped before that division.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) continue;
        const VoxelVertex& v = mesh.vertices[ia];
        // The first corner's normal and colour serve the whole triangle, giving flat faces.
        // Brightness runs from 0.5 facing away from the light to 1 facing it.
        const float shade = 0.5f + 0.5f * std::max(0.0f, Dot({v.nx, v.ny, v.nz}, light));
        const Rgb face{shade * float(v.r) / 255.0f, shade * float(v.g) / 255.0f, shade * float(v.b) / 255.0f};
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(big - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(big - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float w2 = 1.0f - w0 - w1;
                // Samples exactly on an edge are kept, so neighbouring triangles leave no gap; at
                // equal depth the earlier one stays.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                const std::size_t i = std::size_t(y) * std::size_t(big) + std::size_t(x);
                if (z <= depth[i]) continue;
                depth[i] = z;
                colour[i] = face;
                alpha[i] = 1.0f;
            }
    }

    // Box filter down to the asked size; colour is weighted by coverage.
    std::vector<std::uint8_t> out(std::size_t(size) * std::size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const std::size_t i = std::size_t(y * kSupersample + sy) * std::size_t(big) +
                                          std::size_t(x * kSupersample + sx);
                    // Weighting keeps uncovered samples from tinting the edge. With eight samples
                    // of red 0.4 at alpha 1 and eight of red 0.8 at alpha 0, the sums are 3.2 and
                    // 8, so red stays 0.4 and alpha becomes 0.5.
                    r += colour[i].r * alpha[i], g += colour[i].g * alpha[i], b += colour[i].b * alpha[i];
                    a += alpha[i];
                }
            std::uint8_t* o = &out[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
            const float n = float(kSupersample * kSupersample);
            auto channel = [](float v) {
                return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            o[0] = channel(a > 0 ? r / a : 0);
            o[1] = channel(a > 0 ? g / a : 0);
            o[2] = channel(a > 0 ? b / a : 0);
            o[3] = channel(a / n);
        }
    return out;
}

}  // namespace vorna
