#pragma once
#include <cstdint>

#include "engine/Vec3.h"

namespace vorna {

// A cell of the board: lane x (0..2) and row y. A lane and a row are SizeSquare world units
// wide, and the middle lane runs along Z, so lanes sit at X = -3, 0, 3.
struct LocalPos {
    static constexpr float SizeSquare = 3.0f;

    std::int32_t x = 1;
    std::int32_t y = 0;

    static constexpr float WorldX(std::int32_t lane) { return SizeSquare * float(lane) - 3.0f; }
    static constexpr float WorldZ(std::int32_t row) { return SizeSquare * float(row); }
    /// The world point of this cell at the given height.
    Vec3 World(float height) const { return Vec3(WorldX(x), height, WorldZ(y)); }
    bool operator==(const LocalPos&) const = default;
};

}  // namespace vorna
