#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace vorna {

class Material;

// Draws a model at its object's transform. `model` names a voxel model in assets/models or a
// built-in shape ("cube", "tile", "sphere", "coin", "shadow").
class MeshRenderer : public Component {
public:
    std::string model = "cube";
    Material* material = nullptr;  // shared; nullptr draws the model's own colours
    Vec3 offset{};                 // local offset of the model from the object's origin
    bool castShadow = true;
};

}  // namespace vorna
