#include "game/daily/DailyGhost.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LocalPos.h"
#include "game/player/PlayerController.h"

namespace vorna {
namespace {
Vec3 Square(const DailyLanding& l, float y) {
    return {LocalPos::SizeSquare * float(l.x) - LocalPos::SizeSquare, y, LocalPos::SizeSquare * float(l.y)};
}
}  // namespace

DailyGhost& DailyGhost::Install(Scene& scene, std::vector<DailyLanding> landings) {
    GameObject* o = scene.CreateObject("DailyGhost");
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->model = "";  // worn once the character stands; out of sight until then
    o->transform.SetPosition({0, -1000, 0});
    mesh->castShadow = false;
    Material* look = Material::Shared("DailyGhost");
    look->color = Color(0.72f, 0.86f, 1.0f, 0.42f);
    mesh->material = look;
    auto* ghost = o->AddComponent<DailyGhost>();
    // It follows only squares of the board's three lanes, in the order of their frames.
    std::erase_if(landings,
                  [](const DailyLanding& l) { return l.x < 0 || l.x > 2 || l.y < 0 || l.frame < 0; });
    for (std::size_t i = 1; i < landings.size(); ++i)
        if (landings[i].frame <= landings[i - 1].frame) {
            landings.resize(i);
            break;
        }
    ghost->landings = std::move(landings);
    return *ghost;
}

void DailyGhost::Awake() {
    Instance = this;
}

void DailyGhost::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DailyGhost::Update() {
    const std::int32_t frame = frame_++;
    if (landings.empty()) return;
    if (!placed_) {
        // Wear the character's model and stand on the board as it does, once it is there.
        GameObject* body = scene().FindWithTag("Body");
        const MeshRenderer* look = body ? body->GetComponent<MeshRenderer>() : nullptr;
        if (!look) return;
        MeshRenderer* mesh = GetComponent<MeshRenderer>();
        mesh->model = look->model;
        mesh->offset = look->offset;
        transform().localScale = body->transform.lossyScale();
        // Unposed, the model faces the camera; turned about, it runs down the board as the character does.
        transform().SetRotation(body->transform.rotation() * Quat::Euler(0, 180, 0));
        baseY_ = body->transform.position().y;
        if (const PlayerController* p = PlayerController::ins) {
            hopFrames = std::max(1.0f, p->timeJump / Time::kFixedStep);
        }
        placed_ = true;
    }
    while (at_ + 1 < landings.size() && landings[at_ + 1].frame <= frame) ++at_;
    Vec3 pos = Square(landings[at_], baseY_);
    if (at_ + 1 < landings.size()) {
        const DailyLanding& next = landings[at_ + 1];
        const float start = float(next.frame) - hopFrames;
        if (float(frame) > start) {
            const float t = std::min(1.0f, (float(frame) - start) / hopFrames);
            const Vec3 to = Square(next, baseY_);
            pos = pos + (to - pos) * t;
            pos.y += 1.5f * Mathf::Sin(3.14159265f * t);
        }
    }
    transform().SetPosition(pos);
}

}  // namespace vorna
