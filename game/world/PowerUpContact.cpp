/*
 * Helpers for a power-up's contact: PlayerOf filters who touched it, PickUp gives the sound and
 * the effect, HideForSpell keeps the object in play but out of reach, and SecondsText makes the
 * counter text.
 */
#include "game/world/PowerUpContact.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "game/core/SoundService.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"
#include "game/world/CollectObjectController.h"

namespace vorna {

namespace {
constexpr float kEffectHeight = 0.3f;
}

PlayerController* PowerUpContact::PlayerOf(CollectObjectController& self, Collider& other) {
    GameObject* o = other.gameObject();
    if (!o || !o->CompareTag("Player")) return nullptr;
    if (PlayerController* p = o->GetComponentInParent<PlayerController>()) return p;
    // Reached when the tagged object has no PlayerController on the lookup path; the stored
    // reference may be null too.
    return self.playerController.Get();
}

void PowerUpContact::PickUp(CollectObjectController& self, std::string_view effect) {
    SoundService::Current().Play(SoundRole::PickUp);
    if (GameObject* fx = BoardAccess::TakeFromPool(effect))
        fx->transform.SetPosition(self.transform().position() + Vec3{0, kEffectHeight, 0});
}

void PowerUpContact::HideForSpell(CollectObjectController& self) {
    if (GameObject* b = self.body.Get()) b->SetActive(false);
    if (self.colliderUnit) self.colliderUnit->SetEnabled(false);
    self.isActive = true;
}

std::string PowerUpContact::SecondsText(float seconds) {
    // The negated test also turns NaN into 0. The cap below keeps the cast in range, and 2.1 gives
    // 3.
    if (!(seconds > 0)) return "0";
    if (seconds > 1e9f) seconds = 1e9f;
    return std::to_string(static_cast<long long>(std::ceil(seconds)));
}

}  // namespace vorna
