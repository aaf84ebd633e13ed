/*
 * Throws pooled projectiles each time PlayerController::FireObject is raised, without using mana.
 * The launch mode and the skill value decide how many shots there are and which tiles they go to,
 * counted from the player's lane and row.
 */
#include "game/skills/LaunchObjectSkillController.h"

#include <array>

#include "engine/GameObject.h"
#include "game/core/SoundService.h"
#include "game/enemies/FiredObjectController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"

namespace vorna {

void LaunchObjectSkillController::OnEnable() {
    Listen(PlayerController::FireObject, [this] { FireObject(); });
}

void LaunchObjectSkillController::FireObject() {
    if (SkillValue() <= 0) return;
    // The limit keeps the index inside the three-entry tables below and the divisor 4 -
    // SkillValue() at 1 or more.
    if (SkillValue() > maxValue) SetSkillValue(maxValue);
    PlayerController* p = Player();
    ObjectPool* pool = ObjectPool::Instance;
    if (!p || !pool) return;
    SoundService::Current().Play(SoundRole::Skill);

    using Offset = std::array<std::int32_t, 2>;
    // Entries are used in order, so a value of 1 throws only straight ahead in both modes, and 2
    // adds the lane one lower.
    static constexpr std::array<Offset, 3> kForward{{{0, 1}, {-1, 1}, {1, 1}}};
    static constexpr std::array<Offset, 3> kArround{{{0, 1}, {-1, 0}, {1, 0}}};
    const std::int32_t n = launchMode == LaunchMode::Straight ? 1 : SkillValue();
    for (std::int32_t k = 0; k < n; ++k) {
        Offset target = p->LocalPos;
        float time = timeMove;
        if (launchMode == LaunchMode::Straight) {
            target[1] += SkillValue();
            // With timeMove 0.5, a value of 1 takes about 0.17 s and a value of 3 the full 0.5 s.
            time = timeMove / float(4 - SkillValue());  // nearer rows are reached sooner
        } else {
            const Offset& off = (launchMode == LaunchMode::Forward ? kForward : kArround)[std::size_t(k)];
            target[0] += off[0];
            target[1] += off[1];
        }
        GameObject* o = pool->GetObjectForType(FiredObjectName(firedObject));
        FiredObjectController* shot = o ? o->GetComponent<FiredObjectController>() : nullptr;
        if (!shot) continue;
        o->transform.SetPosition(p->transform().position() + posObject);
        shot->Throw("Enemy", target, time, maxHeight, rotateSpeedObject);
    }
}

}  // namespace vorna
