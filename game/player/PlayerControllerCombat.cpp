// Contacts, blows, wounds, death and the revive after a watched video.
#include <algorithm>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Quat.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/SoundService.h"
#include "game/core/TraceLog.h"
#include "game/enemies/EnemyController.h"
#include "game/player/CharacterRecord.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWorld.h"
#include "game/player/ScoreManager.h"
#include "game/world/CollectObjectController.h"

namespace vorna {

namespace {
void PlaceEffect(std::string_view type, Vec3 at) {
    if (GameObject* fx = PlayerWorld::Current().TakeFromPool(type)) fx->transform.SetPosition(at);
}

const char* CauseName(DeathCause cause) {
    switch (cause) {
        case DeathCause::HitPoints:
            return "hp";
        case DeathCause::Projectile:
            return "projectile";
        case DeathCause::Pit:
            return "pit";
        case DeathCause::Declined:
            return "declined";
    }
    return "declined";
}
}  // namespace

void PlayerController::OnTriggerEnter(Collider& other) {
    PlayerWorld& world = PlayerWorld::Current();
    // A dead character collects, fights and springs nothing.
    if (!world.IsPlaying() || isDie) return;
    GameObject* o = other.gameObject();
    if (!o || o->tag.empty() || o->tag == "Untagged") return;
    const std::string& tag = o->tag;
    if (TraceLog::Enabled()) {
        nlohmann::json line{{"tag", tag}, {"name", o->name}, {"at", TraceLog::Tile(o->transform.position())}};
        if (IsImmortal) line["immortal"] = true;
        TraceLog::Emit("contact", std::move(line));
    }

    if (tag == "Gold") {
        SoundService::Current().Play(SoundRole::Coin);
        if (CoinManager* coins = CoinManager::Instance) coins->AddCoins(MultiCoin);
        PlaceEffect("CoinEffect", o->transform.position() + Vec3{0, posYCoinEfx, 0});
        world.ReturnToPool(*o);
    } else if (tag == "Hazard") {
        if (IsImmortal || undying || InReviveGrace()) return;
        if (ShieldNumber <= 0) {
            // Not a death: the revive offer opens with the character alive and healed.
            // The first trap of a frame is the one that ended the run; later contacts of the
            // same frame (the clock already stopped) do not rename it.
            GameObject* trap = o->parent() ? o->parent() : o;
            if (Time::timeScale() > 0) runEnd = {RunEndName(trap->name), Ref<GameObject>(trap)};
            world.GameOver();
            CurrentHP = float(MaxHP);
        } else {
            PlaceEffect("ShieldActiveEfx", transform().position() + Vec3{0, posYShieldActiveEfx, 0});
            SoundService::Current().Play(SoundRole::Shield);
            ShieldNumber -= 1;
        }
    } else if (tag == "Enemy") {
        if (AttackEnemy.HasSubscribers()) AttackEnemy.Raise();
        StartRoutine(Attack(Ref<GameObject>(o)));
    } else if (tag == "Throwed") {
        if (!world.IsAimedAtPlayer(*o) || InReviveGrace()) return;
        if (BeAttack.HasSubscribers()) BeAttack.Raise();
        lastShot_ = Ref<GameObject>(o);
        StartRoutine(Hitted());
    } else if (tag == "PowerUp") {
        CollectObjectController* item = o->GetComponent<CollectObjectController>();
        if (!item) item = o->GetComponentInParent<CollectObjectController>();
        if (item && CollectItem.HasSubscribers()) CollectItem.Raise(item->typePower);
    }
}

Routine PlayerController::Attack(Ref<GameObject> other) {
    // The listeners of AttackEnemy (the smash skill) act first.
    co_await Wait::EndOfFrame();
    GameObject* o = other.Get();
    Ref<EnemyController> enemy = o ? o->GetComponent<EnemyController>() : nullptr;
    if (!enemy) {
        Log::Warning("miss EnemyController");
        co_return;
    }
    if (enemy->HealthPoint >= 2 && !IsImmortal && !IsSmash) {
        enemy->HealthPoint -= 1;
        StepReset += 1;  // no streak check here
        if (TraceLog::Enabled())
            TraceLog::Emit("blow", {{"enemy", enemy->gameObject()->name},
                                    {"kind", TypeEnemyName(enemy->typeEnemy)},
                                    {"hp", enemy->HealthPoint}});
        if (!IsPushBack) {
            SoundService::Current().Play(SoundRole::Blow);
            StartPushBack();
        }
        co_return;
    }

    co_await Wait::EndOfFrame();
    // Killed meanwhile by something else (a thrown object), or pooled: it pays only once.
    if (!enemy || enemy->IsDie || !enemy->isActiveAndEnabled()) co_return;

    PlayerWorld& world = PlayerWorld::Current();
    ScoreManager* score = ScoreManager::Instance;
    if (score) score->AddStreak(1);
    SoundService::Current().Play(SoundRole::Kill);
    // The kill's listeners get the steps walked since the last kill (a streak quest restarts
    // after a long walk), so they are taken before the count starts again.
    const std::int32_t steps = StepReset;
    StepReset = 0;

    aniIndex = aniIndex >= 3 ? 1 : aniIndex + 1;
    if (Animator* ani = Ani.Get()) ani->SetInteger("animationIndex", aniIndex);

    const std::int32_t xp = Mathf::SaturatingAdd(enemy->XP, BonusXP);
    if (score) score->AddExp(xp);
    CurrentHP += float(enemy->HPRegen) + HPBonus;
    PlaceEffect("BloodEffect", enemy->transform().position() + Vec3{0, 1, 0});
    CurrentHP = std::clamp(CurrentHP, 0.0f, float(MaxHP));
    if (PlusHP.HasSubscribers()) PlusHP.Raise(CurrentHP, MaxHP);

    BonusXP += 1;
    if (BonusXP > world.MaxBonusXP()) BonusXP = world.MaxBonusXP();

    if (KillEnemy.HasSubscribers()) KillEnemy.Raise(enemy->typeEnemy, xp, steps);
    if (TraceLog::Enabled())
        TraceLog::Emit("kill", {{"enemy", enemy->gameObject()->name},
                                {"kind", TypeEnemyName(enemy->typeEnemy)},
                                {"xp", xp},
                                {"steps", steps},
                                {"at", TraceLog::Tile(enemy->transform().position())}});
    enemy->IsDie = true;
    IsSmash = false;
}

Routine PlayerController::Hitted() {
    // The listeners of BeAttack (the reflect skill) act first.
    co_await Wait::EndOfFrame();
    if (!IsImmortal && !ISReflect) {
        if (ShieldNumber <= 0) {
            if (!isDie)
                if (GameObject* shot = lastShot_.Get()) runEnd = {RunEndName(shot->name), lastShot_};
            Die(DeathCause::Projectile);
        } else {
            PlaceEffect("ShieldActiveEfx", transform().position() + Vec3{0, 1, 0});
            SoundService::Current().Play(SoundRole::Shield);
            ShieldNumber -= 1;
        }
    }
    ISReflect = false;
}

std::string PlayerController::RunEndName(std::string_view poolType) {
    if (poolType == "LanceGround" || poolType == "Lance") return "Lance";
    if (poolType == "ThornyPit") return "Thorny pit";
    if (poolType == "SandyPit") return "Sandy pit";
    if (poolType == "DeathPit") return "Death pit";
    return std::string(poolType);
}

void PlayerController::Die(DeathCause cause) {
    if (undying || !PlayerDied.HasSubscribers() || isDie) return;
    // Written in place, into room made at Awake: the frame of a death allocates nothing.
    auto endBy = [this](const char* name) {
        runEnd.name.assign(name);
        runEnd.object = {};
    };
    if (cause == DeathCause::Pit) endBy("Sandy pit");
    if (cause == DeathCause::HitPoints) endBy(BleedIndex > 1 ? "Poison" : "Hit points ran out");
    isDie = true;
    const CharacterRecord* ran = Character();
    diedAs = ran ? ran->index : -1;
    SetTrailTime(0);

    const Vec3 at = transform().position();
    PlaceEffect("DeadEffect", {at.x, 0, at.z});
    StartRoutine(HideBody());

    BankRun();
    SaveRecord();

    if (TraceLog::Enabled()) TraceLog::Emit("death", {{"cause", CauseName(cause)}});
    PlayerDied.Raise();
}

// Bests, experience banked into levels, best experience.
void PlayerController::BankRun() {
    ScoreManager* score = ScoreManager::Instance;
    if (score) {
        BestDistance = std::max(BestDistance, score->HighDistance);
        BestStreak = std::max(BestStreak, score->HighStreak);
    }
    const std::int32_t oldLevel = Level;
    const std::int32_t oldXP = CurrentXP;
    // After a revive only the experience earned since the last death is new.
    const std::int32_t runExp = score ? score->Exp : 0;
    CurrentXP = Mathf::SaturatingAdd(CurrentXP, std::max<std::int64_t>(0, std::int64_t(runExp) - bankedExp));
    bankedExp = std::max(bankedExp, runExp);
    LevelUp(oldLevel, oldXP);
    if (score) BestXP = std::max(BestXP, score->HighExp);
}

Routine PlayerController::HideBody() {
    co_await Wait::Seconds(0.05f);
    if (GameObject* body = bodyPlayer.Get()) body->SetActive(false);
}

void PlayerController::Revive() {
    if (!isDie) return;
    isDie = false;
    // Whatever the death left running (hops frozen mid-air, the pull-down, the hiding of the
    // body, a spent drain) ends; the character stands on its tile again.
    StopAllRoutines();
    JumpList.clear();
    JumpBackList.clear();
    IsJump = IsBack = IsPull = IsPushBack = isCross = false;
    transform().SetRotation(Quat::Identity());
    ResetSomersault();
    transform().SetPosition({3.0f * float(LocalPos[0]) - 3.0f, OriginalPos.y, 3.0f * float(LocalPos[1])});
    if (GameObject* body = bodyPlayer.Get()) body->SetActive(true);
    CurrentHP = float(MaxHP);
    SetTrailTime(kTrailTime);
    isPlay = true;
    StartRoutine(BleedManaRegen());
    StartReviveGrace();
    if (TraceLog::Enabled()) TraceLog::Emit("revive");
}

void PlayerController::StartReviveGrace() {
    graceUntil_ = Time::time() + kReviveGrace;
}
bool PlayerController::InReviveGrace() const {
    return Time::time() < graceUntil_;
}

}  // namespace vorna
