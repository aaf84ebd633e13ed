#include "platform/ModelLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/scenes/MainSceneBuilder.h"

namespace vorna {
namespace {

// A model of the largest size, written out voxel by voxel, stays far below this.
constexpr std::size_t kMaxFileBytes = 4u << 20;

constexpr const char* kCube = "size 1 1 1\nscale 1\norigin 0.5 0.5 0.5\ncolor w ffffff\nbox w 0 0 0 1 1 1\n";
constexpr const char* kFallback =
    "size 3 3 3\nscale 0.3\norigin 1.5 0 1.5\ncolor m ff00ff fixed\ncolor k 202020 fixed\n"
    "box m 0 0 0 3 3 3\nvoxel k 0 2 2\nvoxel k 2 2 2\n";

std::string SphereText() {
    std::ostringstream s;
    s << "size 8 8 8\nscale 0.125\norigin 4 4 4\ncolor w ffffff\n";
    for (int y = 0; y < 8; ++y)
        for (int z = 0; z < 8; ++z)
            for (int x = 0; x < 8; ++x) {
                float dx = float(x) - 3.5f, dy = float(y) - 3.5f, dz = float(z) - 3.5f;
                if (dx * dx + dy * dy + dz * dz <= 16.0f)
                    s << "voxel w " << x << ' ' << y << ' ' << z << '\n';
            }
    return s.str();
}

VoxelModel ModelOf(std::string_view text) {
    std::string error;
    auto m = VoxelModel::Parse(text, error);
    return std::move(*m);  // built-in texts are valid
}

}  // namespace

std::filesystem::path ModelLibrary::DefaultDirectory() {
    return std::filesystem::path(MainSceneBuilder::AssetDir()) / "models";
}

int ModelLibrary::Add(const std::string& name, const VoxelModel& model) {
    MeshData near = model.Mesh();
    MeshData far = model.Coarse().Mesh();
    // A coarse mesh is worth having only at 70% of the vertices or fewer: for 1000 near vertices,
    // 700 is kept and 701 is not. An empty one is replaced too, or the model would vanish in the
    // distance.
    if (far.vertices.size() * 10 > near.vertices.size() * 7 || far.vertices.empty()) far = near;
    return Add(name, std::move(near), std::move(far));
}

int ModelLibrary::Add(const std::string& name, MeshData mesh, MeshData farMesh) {
    auto it = byName_.find(name);
    // Replacing in place keeps the index, so indices already handed out stay valid and now show
    // the new mesh.
    if (it != byName_.end()) {
        meshes_[std::size_t(it->second)] = std::move(mesh);
        farMeshes_[std::size_t(it->second)] = std::move(farMesh);
        return it->second;
    }
    int index = int(meshes_.size());
    meshes_.push_back(std::move(mesh));
    farMeshes_.push_back(std::move(farMesh));
    names_.push_back(name);
    byName_.emplace(name, index);
    return index;
}

void ModelLibrary::AddBuiltIns() {
    // Both Load and Find come through here. Without this check a later call would put the built-in
    // cube back over one loaded from a file.
    if (fallback_ >= 0) return;
    fallback_ = Add("fallback", ModelOf(kFallback));
    Add("cube", ModelOf(kCube));
    Add("sphere", ModelOf(SphereText()));
    // A known name with empty meshes, so asking for it gives nothing to draw rather than the
    // fallback and a warning.
    Add("none", MeshData{}, MeshData{});
}

int ModelLibrary::Load(const std::filesystem::path& dir) {
    AddBuiltIns();
    int read = 0;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".vxm") files.push_back(entry.path());
    // If the folder cannot be opened the loop above has no entries, and only the built-ins remain.
    if (ec) {
        Log::Warning("models: cannot read the folder " + dir.string() + ": " + ec.message());
        return 0;
    }
    // Directory order is unspecified; sorting gives the same files the same indices on each run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string text, error;
        const std::string name = path.stem().string();
        // Regular files of a sane size only: a pipe or a device in the folder must not hang the start.
        const bool readable = Storage::ReadFile(path, text, kMaxFileBytes);
        if (!readable) error = "cannot read the file (" + Storage::Reason(errno) + ")";
        auto model = readable ? VoxelModel::Parse(text, error) : std::nullopt;
        if (!model) {
            Log::Warning("models: " + path.string() + ": " + error + " (drawn as the fallback)");
            // The name is registered with copies of the fallback's meshes, so Find knows it and
            // does not warn again. The arguments are copied before Add grows the lists, so
            // references into them cannot dangle.
            Add(name, meshes_[std::size_t(fallback_)], farMeshes_[std::size_t(fallback_)]);
            continue;
        }
        Add(name, *model);
        ++read;
    }
    // Aliases come last because their targets must already be known. They do not count towards the
    // returned number, nor do failed files.
    LoadAliases(dir / "aliases.txt");
    return read;
}

void ModelLibrary::LoadAliases(const std::filesystem::path& file) {
    std::string text;
    if (!Storage::ReadFile(file, text, kMaxFileBytes)) return;  // no aliases
    std::istringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string name, target, extra;
        if (!(words >> name)) continue;
        // Exactly two words are accepted. After "a cube" a line "b a" works, since earlier aliases
        // count as known; a second line naming "a" is refused.
        auto it = (words >> target) && !(words >> extra) ? byName_.find(target) : byName_.end();
        if (it == byName_.end() || byName_.count(name)) {
            Log::Warning("models: " + file.string() + ": line " + std::to_string(lineNo) +
                         ": expected \"<name> <model>\" naming a known model and a new name");
            continue;
        }
        const int index = it->second;
        // An alias gets its own index and its own copies, so replacing the target later does not
        // change it.
        Add(name, meshes_[std::size_t(index)], farMeshes_[std::size_t(index)]);
    }
}

// Adding the built-ins here makes the fallback index valid even when Load has not run.
int ModelLibrary::Find(std::string_view name) {
    AddBuiltIns();
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    // Each unknown name is logged once, so a lookup repeated every frame does not flood the log.
    if (reported_.find(name) != reported_.end()) return fallback_;
    reported_.insert(std::string(name));
    Log::Warning("models: no model named \"" + std::string(name) + "\"; drawing the fallback");
    return fallback_;
}

}  // namespace vorna
