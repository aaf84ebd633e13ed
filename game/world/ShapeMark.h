#pragma once
#include <string_view>

namespace vorna {

class GameObject;

// The shape marks of the shape-coded hazards option: every trap kind and the target ring of a
// shot carry a white sign of their own above them, so no hazard is told apart by colour alone.
class ShapeMark {
public:
    /// The mark's model for a pool type, or empty when the type carries none.
    static std::string_view ModelFor(std::string_view poolType);
    /// Adds the mark as a child named "ShapeMark" when the object's type carries one.
    static void Attach(GameObject& root);
};

}  // namespace vorna
