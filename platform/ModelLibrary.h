#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/VoxelModel.h"

namespace vorna {

// The models the renderer can draw, by name: every "<name>.vxm" of the models folder, the names
// of its "aliases.txt" ("<name> <model>" per line) and the built-in shapes ("cube", "sphere",
// "none" which draws nothing). An unknown name draws the fallback model (a magenta
// block) and is logged once, so nothing on the board is invisible.
class ModelLibrary {
public:
    /// The folder of the game's models (assets/models).
    static std::filesystem::path DefaultDirectory();

    /// Loads every model of `dir`; a bad file is logged with its line and replaced by the
    /// fallback. Returns the number of models read.
    int Load(const std::filesystem::path& dir);
    /// Index of the model for `name` (the fallback's index for an unknown name).
    int Find(std::string_view name);
    int fallback() const { return fallback_; }
    const MeshData& mesh(int index) const { return meshes_[std::size_t(index)]; }
    /// The half-resolution mesh drawn far away (the same mesh when halving saves little).
    const MeshData& farMesh(int index) const { return farMeshes_[std::size_t(index)]; }
    const std::string& name(int index) const { return names_[std::size_t(index)]; }
    int count() const { return int(meshes_.size()); }
    bool Has(std::string_view name) const { return byName_.find(name) != byName_.end(); }

private:
    int Add(const std::string& name, MeshData mesh, MeshData farMesh);
    int Add(const std::string& name, const VoxelModel& model);
    void AddBuiltIns();
    void LoadAliases(const std::filesystem::path& file);
    std::vector<MeshData> meshes_, farMeshes_;
    std::vector<std::string> names_;
    std::map<std::string, int, std::less<>> byName_;
    std::set<std::string, std::less<>> reported_;
    int fallback_ = -1;
};

}  // namespace vorna
