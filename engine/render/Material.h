#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"

namespace vorna {

// A shared surface description. Renderers point at one Material; changing its colour ("_Color")
// changes every renderer that shares it. Materials live for the whole process.
class Material {
public:
    std::string name;
    Color color = Color::White();

    void SetColor(std::string_view property, Color c) {
        if (property == "_Color") color = c;
    }
    Color GetColor(std::string_view property) const { return property == "_Color" ? color : Color::White(); }

    /// The material of this name, created white on first use; the pointer stays valid.
    static Material* Shared(std::string_view name);
};

}  // namespace vorna
