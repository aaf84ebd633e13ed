#pragma once
// Counts the pixels a frame covers, in screens (one screen = every pixel of the target once),
// from the geometry it submits: each triangle projected, clipped to the view and, where the
// pass culls, counted only when it faces the camera. The depth test is not modelled, so this
// is what the rasteriser is given; exact for a frame's data, so budgets can be checked in tests.
#include <cstddef>

namespace vorna {

class PixelCounter {
public:
    /// Starts a frame seen through `viewProj` (column-major, as GL takes it).
    void Begin(const float viewProj[16]);
    /// A triangle in world space; `cull`: a pass that drops triangles facing away.
    void Triangle(const float a[3], const float b[3], const float c[3], bool cull, bool blended);
    /// A quad of the UI in screens (its share of the target's area), already on screen.
    void Screen(float share, bool blended);
    float drawn() const { return drawn_; }
    float blended() const { return blended_; }

private:
    float viewProj_[16] = {};
    float drawn_ = 0, blended_ = 0;
};

}  // namespace vorna
