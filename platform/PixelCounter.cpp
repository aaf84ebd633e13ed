#include "platform/PixelCounter.h"

#include <cmath>
#include <initializer_list>

namespace vorna {
namespace {

struct Clip {
    float x, y, z, w;
};

// One plane of the view volume: a·p >= 0 keeps the point.
float Side(const Clip& p, int plane) {
    switch (plane) {
        case 0:
            return p.w + p.x;
        case 1:
            return p.w - p.x;
        case 2:
            return p.w + p.y;
        case 3:
            return p.w - p.y;
        default:
            return p.w + p.z;  // near
    }
}

}  // namespace

void PixelCounter::Begin(const float viewProj[16]) {
    for (int i = 0; i < 16; ++i) viewProj_[i] = viewProj[i];
    drawn_ = blended_ = 0;
}

void PixelCounter::Triangle(const float a[3], const float b[3], const float c[3], bool cull, bool blended) {
    constexpr int kMax = 9;  // a triangle clipped by five planes has at most eight corners
    Clip poly[kMax], next[kMax];
    int n = 0;
    for (const float* p : {a, b, c}) {
        const float* m = viewProj_;
        poly[n++] = {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12],
                     m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
                     m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14],
                     m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15]};
    }
    for (int plane = 0; plane < 5 && n > 0; ++plane) {
        int k = 0;
        for (int i = 0; i < n; ++i) {
            const Clip& p = poly[i];
            const Clip& q = poly[(i + 1) % n];
            const float sp = Side(p, plane), sq = Side(q, plane);
            if (sp >= 0 && k < kMax) next[k++] = p;
            if ((sp >= 0) != (sq >= 0) && k < kMax) {
                const float t = sp / (sp - sq);
                next[k++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                             p.w + (q.w - p.w) * t};
            }
        }
        for (int i = 0; i < k; ++i) poly[i] = next[i];
        n = k;
    }
    if (n < 3) return;
    // Twice the signed area in normalised device coordinates (a screen is 2 × 2 there).
    float area2 = 0;
    for (int i = 0; i < n; ++i) {
        const Clip& p = poly[i];
        const Clip& q = poly[(i + 1) % n];
        area2 += (p.x / p.w) * (q.y / q.w) - (q.x / q.w) * (p.y / p.w);
    }
    // Front faces wind clockwise on screen (the view mirrors Z): a negative area.
    if (cull && area2 >= 0) return;
    Screen(std::fabs(area2) / 8.0f, blended);
}

void PixelCounter::Screen(float share, bool blended) {
    drawn_ += share;
    if (blended) blended_ += share;
}

}  // namespace vorna
