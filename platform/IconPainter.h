#pragma once
// Paints the application icon: one of the game's voxel models seen from the front right and
// above, on a rounded square, drawn with a small software rasteriser so it needs no GL context.
#include <cstdint>
#include <vector>

#include "platform/VoxelModel.h"

namespace vorna {

class IconPainter {
public:
    /// RGBA pixels, `size` × `size`, rows from the top. Drawn at four times the size and
    /// filtered down, so the small sizes stay smooth.
    static std::vector<std::uint8_t> Paint(const VoxelModel& model, int size);
};

}  // namespace vorna
