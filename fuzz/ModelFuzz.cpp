// libFuzzer entry point for the voxel model parser. Any text must give a model or an error that
// names its line; a model's meshes, near and far, index only their own vertices and fit 16-bit
// indices.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/VoxelModel.h"

using vorna::fuzz::Broken;

namespace {
void CheckMesh(const vorna::MeshData& mesh) {
    if (mesh.vertices.size() > 65535) Broken("model", "more vertices than 16-bit indices reach");
    if (mesh.indices.size() % 3 != 0) Broken("model", "a mesh of broken triangles");
    for (std::uint16_t i : mesh.indices)
        if (i >= mesh.vertices.size()) Broken("model", "an index past the vertices");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto model = vorna::VoxelModel::Parse(text, error);
    if (!model) {
        if (error.rfind("line ", 0) != 0) Broken("model", "an error without its line: " + error);
        return 0;
    }
    for (int n : {model->sizeX(), model->sizeY(), model->sizeZ()})
        if (n < 1 || n > vorna::VoxelModel::kMaxExtent) Broken("model", "a size outside 1..64");
    CheckMesh(model->Mesh());
    CheckMesh(model->Coarse().Mesh());
    return 0;
}
