/*
 * Holds what the skills share: finding the player, admitting and paying for button presses,
 * applying passive effects and placing buff icons. A right-button skill calls TryStart, checks
 * GivesUp after its waits until PayMana, and uses FlightEnds while it moves the player. A passive
 * runs from OnEnable through DelayLoad to LoadSkillIndex, which may start InvokeBuffPack.
 */
#include "game/skills/SkillController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/world/BuffPackController.h"

namespace vorna {

namespace {
bool Playing() {
    return GameManager::Instance && GameManager::Instance->GameState() == GameState::Playing;
}
// The one a skill may act on: a character still in the run.
bool Alive(const PlayerController* p) {
    return p && !p->IsDead();
}
}  // namespace

void SkillController::Start() {
    if (GameManager* gm = GameManager::Instance) playerController = gm->playerController;
    if (!playerController) playerController = PlayerController::ins.Get();
}

void SkillController::OnEnable() {
    StartRoutine(DelayLoad());
}

PlayerController* SkillController::Player() const {
    if (PlayerController* p = playerController.Get()) return p;
    if (GameManager* gm = GameManager::Instance)
        if (PlayerController* p = gm->playerController.Get()) return p;
    return PlayerController::ins;
}

bool SkillController::TryStart() {
    PlayerController* p = Player();
    // The dead use no skill: the button stays up for a moment after a declined revive.
    if (!Alive(p) || p->CurrentMP < float(p->MaxMP) || waitingToPay_) return false;
    // Mana stays full until the skill pays, so the bar alone could not turn away a second press.
    // PayMana, GivesUp and OnDisable clear the flag.
    waitingToPay_ = true;
    return true;
}

void SkillController::PayMana(PlayerController& player) {
    player.CurrentMP = 0;
    waitingToPay_ = false;
}

bool SkillController::GivesUp(const PlayerController* player) {
    if (Alive(player)) return false;
    waitingToPay_ = false;
    return true;
}

bool SkillController::FlightEnds(const Ref<PlayerController>& player) {
    if (Alive(player.Get())) return false;
    // The player may be dead but still present, and then must not stay immortal; one that is gone
    // has no flag to clear.
    if (player) player->IsImmortal = false;
    return true;
}

Routine SkillController::DelayLoad() {
    // Gives the creator time to set the value and the icon that LoadSkillIndex may read.
    co_await Wait::Seconds(0.1f);
    LoadSkillIndex();
}

bool SkillController::DrawChance() const {
    // Both ends count: a value of 25 succeeds on draws 0 to 25, 26 in 100, and a value of 0 still
    // succeeds on a draw of 0.
    return Random::RangeInt(0, 100) <= SkillValue();
}

Routine SkillController::InvokeBuffPack(std::string nameBuff, std::string text, bool showText,
                                        bool shieldCount, bool logReflect) {
    while (!Playing()) co_await Wait::Frame();
    BuffPanel = scene().FindWithTag("BuffPanel");
    co_await Wait::Seconds(0.1f);
    GameObject* panel = BuffPanel.Get();
    if (!panel) co_return;  // no HUD panel: the effect stays without its icon
    // Read after the waits, so the icon shows the charges held now and not those at the time of
    // the call.
    if (shieldCount) {
        const PlayerController* p = Player();
        text = std::to_string(p ? p->ShieldNumber : 0);
    }
    auto setText = [&text](GameObject& icon) {
        if (Transform* t = icon.transform.Find("Text"))
            if (Text* label = t->gameObject().GetComponent<Text>()) label->text = text;
    };
    // An icon of the same name is refreshed and keeps its sprite, so skills and power-ups that
    // share a name share one icon.
    for (GameObject* child : panel->children()) {
        BuffPackController* icon = child->GetComponent<BuffPackController>();
        if (!icon || icon->NameBuff != nameBuff) continue;
        icon->isShowText = showText;
        setText(*child);
        co_return;
    }
    if (logReflect) Log::Info("Reflect");
    ObjectPool* pool = ObjectPool::Instance;
    GameObject* made = pool ? pool->GetObjectForType(ObjectPool::Type_BuffPack) : nullptr;
    if (!made) co_return;  // no template: no icon, the effect stays
    BuffPackController* icon = made->GetComponent<BuffPackController>();
    if (!icon) {  // not a buff pack after all: give it back
        pool->PoolObject(made);
        co_return;
    }
    icon->isShowText = showText;
    icon->Type = TypeBuff::Stack;
    made->SetParent(panel, true);
    made->transform.localScale = Vec3(1, 1, 1);
    if (Transform* i = made->transform.Find("Icon"))
        if (Image* image = i->gameObject().GetComponent<Image>()) image->sprite = SkillIcon();
    setText(*made);
    // The name is what the search above matches, so the next call finds this icon instead of
    // making another.
    icon->NameBuff = nameBuff;
}

}  // namespace vorna
