/*
 * Keeps one Material per name in a static map; std::less<> finds it by string_view without
 * building a string, and entries are not removed.
 */
#include "engine/render/Material.h"

#include <map>

namespace vorna {

Material* Material::Shared(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Material>, std::less<>> library;
    auto it = library.find(name);
    if (it != library.end()) return it->second.get();
    auto m = std::make_unique<Material>();
    m->name = std::string(name);
    Material* raw = m.get();
    library.emplace(std::string(name), std::move(m));
    return raw;
}

}  // namespace vorna
