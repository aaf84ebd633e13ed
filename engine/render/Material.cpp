#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string>

#include "engine/WorldObject.h"

namespace vorna {
namespace {
// Each world has its own: a map's colours set in a replay never reach the paused game's tiles.
WorldObject<std::map<std::string, std::unique_ptr<Material>, std::less<>>> library;
}  // namespace

Material* Material::Shared(std::string_view name) {
    auto it = library->find(name);
    if (it != library->end()) return it->second.get();
    auto m = std::make_unique<Material>();
    m->name = std::string(name);
    Material* raw = m.get();
    library->emplace(std::string(name), std::move(m));
    return raw;
}

}  // namespace vorna
