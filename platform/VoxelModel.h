#pragma once
// A small voxel model in the game's own text format (".vxm"):
//   # comment
//   size 8 12 6            grid extent in voxels along x, y, z
//   scale 0.1              world units per voxel (one value, or three for x y z)
//   origin 4 0 3           grid point that sits at the model's local origin (bottom centre)
//   color s 5a8f3c         palette entry: one-character key, hex RGB; "fixed" keeps it untinted
//   box s 2 0 2 2 4 2      key x y z w h d: fills a block of voxels
//   voxel s 3 10 5         key x y z: fills one voxel
//   clear 3 10 5 1 1 1     x y z w h d: empties a block again
// +X is the model's right, +Y up, +Z its front (the way it faces).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec3.h"

namespace vorna {

struct VoxelVertex {
    float px, py, pz;
    float nx, ny, nz;
    std::uint8_t r, g, b, tint;  // tint 255: multiplied by the material colour, 0: kept as is
};

struct MeshData {
    std::vector<VoxelVertex> vertices;
    std::vector<std::uint16_t> indices;
    Vec3 boundsMin{}, boundsMax{};
};

class VoxelModel {
public:
    /// Reads a model; nullopt with `error` ("line 4: ...") for text that is not a valid model.
    static std::optional<VoxelModel> Parse(std::string_view text, std::string& error);
    /// Boxes of the filled voxels; faces between two filled voxels are left out.
    MeshData Mesh() const;
    /// The model at half the resolution (each 2x2x2 block becomes one voxel of its most common
    /// colour when at least two of its eight are filled): the far-away version.
    VoxelModel Coarse() const;

    int sizeX() const { return sx_; }
    int sizeY() const { return sy_; }
    int sizeZ() const { return sz_; }
    int FilledCount() const;
    /// Palette index + 1 at a cell, 0 when empty or outside the grid.
    int At(int x, int y, int z) const;

    static constexpr int kMaxExtent = 64;

private:
    struct Entry {
        char key;
        std::uint8_t r, g, b;
        bool fixed;
    };
    int sx_ = 0, sy_ = 0, sz_ = 0;
    Vec3 scale_{0.1f, 0.1f, 0.1f};
    Vec3 origin_{};
    std::vector<Entry> palette_;
    std::vector<std::uint8_t> cells_;
};

}  // namespace vorna
