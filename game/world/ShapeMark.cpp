/*
 * Looks up a sign by pool type and hangs it on the object as a shadowless child.
 */
#include "game/world/ShapeMark.h"

#include <array>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace vorna {
namespace {

// One shape per kind; the models are the mark_*.vxm files of assets/models.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kMarks{{
    {"LanceGround", "mark_triangle"},
    {"Lance", "mark_bars"},
    {"Pit", "mark_ring"},
    {"ThornyPit", "mark_plus"},
    {"SandyPit", "mark_wave"},
    {"DeathPit", "mark_cross"},
    {"AimEffect", "mark_diamond"},
}};

}  // namespace

// The whole name must match, so "SandyPit" gives "mark_wave" and not the model of "Pit". The
// returned view points at a literal and stays valid.
std::string_view ShapeMark::ModelFor(std::string_view poolType) {
    for (const auto& [type, model] : kMarks)
        if (type == poolType) return model;
    return {};
}

void ShapeMark::Attach(GameObject& root) {
    // The object's name serves as its pool type, so it must be attached before any renaming. Each
    // call adds another child.
    const std::string_view model = ModelFor(root.name);
    if (model.empty()) return;
    GameObject* mark = root.scene().CreateObject("ShapeMark", &root);
    auto* r = mark->AddComponent<MeshRenderer>();
    r->model = std::string(model);
    r->castShadow = false;
}

}  // namespace vorna
