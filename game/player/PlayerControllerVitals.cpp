// The character model, the hit-point drain and mana refill, levels and the saved record.
#include <algorithm>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Quat.h"
#include "engine/Saturating.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "game/core/AssistOptions.h"
#include "game/core/SoundService.h"
#include "game/player/CharacterRecord.h"
#include "game/player/CharacterSelection.h"
#include "game/player/LevelRule.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerProgress.h"
#include "game/player/PlayerSkillTree.h"
#include "game/player/PlayerWorld.h"
#include "game/player/ScoreManager.h"
#include "game/save/SaveLoadManager.h"

namespace vorna {

PlayerSkillTree* PlayerController::SkillTree() const {
    return dynamic_cast<PlayerSkillTree*>(skillTreeComponent.Get());
}

CharacterRecord* PlayerController::Character() const {
    return character.Get();
}

void PlayerController::SetCharacter() {
    if (GameObject* old = bodyPlayer.Get()) scene().Destroy(old);
    // A second choice before the first model was built replaces it rather than adding a body.
    if (createRoutine) StopRoutine(createRoutine);
    createRoutine = StartRoutine(CreateCharacter());
}

Routine PlayerController::CreateCharacter() {
    const Ref<GameObject> old = bodyPlayer;
    co_await Wait::Seconds(0.02f);
    while (old) co_await Wait::Frame();

    const Prefab* model = CharacterSelection::Current().CurrentModel();
    GameObject* made = model ? scene().Instantiate(*model, gameObject()) : nullptr;
    if (made) {
        made->transform.localRotation = kBodyRotation;
        made->transform.localPosition = Vec3::Zero();
        made->layer = 0;
        for (GameObject* c : made->children()) c->layer = 0;
    } else {
        Log::Info("Miss Char");
    }

    bodyPlayer = nullptr;
    for (GameObject* c : gameObject()->children())
        if (!c->IsDestroyed() && c->CompareTag("Body")) {
            bodyPlayer = c;
            break;
        }
    if (!bodyPlayer) Log::Info("Miss BodyPlayer");

    skillTreeComponent = nullptr;
    character = nullptr;
    if (GameObject* body = bodyPlayer.Get()) {
        PlayerSkillTree* tree = nullptr;
        if (!body->children().empty()) tree = body->children().front()->GetComponent<PlayerSkillTree>();
        if (tree)
            skillTreeComponent = dynamic_cast<Component*>(tree);
        else
            Log::Info("Miss SkillTreeController");
        character = body->GetComponent<CharacterRecord>();
        if (!character) Log::Info("Miss character record");
    } else {
        Log::Info("Miss body player");
    }

    if (inCarousel) PoseBody();
    Ani = bodyPlayer ? bodyPlayer->GetComponent<Animator>() : nullptr;
    // The pose parameter exists before play, so that the first hop's pose allocates nothing.
    if (Animator* a = Ani.Get()) a->SetInteger("animationIndex", a->GetInteger("animationIndex"));
    if (!Ani) Log::Info("Miss animator");
    createRoutine = {};
}

void PlayerController::ShowInCarousel(bool on) {
    inCarousel = on;
    PoseBody();
}

void PlayerController::PoseBody() {
    GameObject* body = bodyPlayer.Get();
    if (!body) return;
    if (!inCarousel) {
        body->transform.localPosition = Vec3::Zero();
        body->transform.localRotation = kBodyRotation;
        // The hero who fell stays out of sight on the results.
        if (isDie) body->SetActive(false);
        return;
    }
    // Upright on its tile, wherever the run left the character (mid-hop, down a pit).
    body->transform.SetPosition({3.0f * float(LocalPos[0]) - 3.0f, OriginalPos.y, 3.0f * float(LocalPos[1])});
    body->transform.SetRotation(Quat::Euler(0, kCarouselYaw, 0));
    body->SetActive(true);
}

Routine PlayerController::BleedManaRegen() {
    PlayerWorld& world = PlayerWorld::Current();
    co_await Wait::Until([&world] { return world.IsPlaying(); });
    // From here on the state is not looked at: with the clock stopped the step is 0.
    while (CurrentHP > 0) {
        const float dt = Time::deltaTime();
        // The last step of the drain ends at zero, not below it.
        CurrentHP = std::max(0.0f, CurrentHP - dt * world.BleedSpeed() * BleedIndex * HPRegen *
                                                   AssistOptions::Current().DrainFactor());
        CurrentMP = std::min(CurrentMP + dt * world.ManaRegen() * ManaRegen, float(MaxMP));
        if (UpdateLife.HasSubscribers()) UpdateLife.Raise(CurrentHP, MaxHP, CurrentMP, MaxMP);
        co_await Wait::Frame();
    }
    Die(DeathCause::HitPoints);
}

void PlayerController::LevelUp(std::int32_t oldLevel, std::int32_t oldXP) {
    PlayerWorld& world = PlayerWorld::Current();
    if (Level >= world.LevelMax()) return;  // experience keeps accumulating, no event
    const std::int32_t gained = LevelRule::Apply(Level, CurrentXP, world.ExperienceUp(), world.LevelMax());
    if (PlayerSkillTree* tree = SkillTree(); tree && gained > 0)
        tree->SetSkillPoint(Saturating::Add(tree->SkillPoint(), gained));
    if (gained > 0) SoundService::Current().Play(SoundRole::LevelUp);
    if (UpdateExpBar.HasSubscribers()) UpdateExpBar.Raise(oldLevel, Level, oldXP, CurrentXP);
}

void PlayerController::VideoExperience() {
    PlayerWorld::Current().ShowRewardedVideo(1);
}

bool PlayerController::CanDoubleExperience() const {
    // Another hero chosen after the death holds other experience: doubling it would pay that
    // hero for this run and write it into the wrong record.
    const CharacterRecord* record = Character();
    return isDie && !xpDoubled && record && record->index == diedAs;
}

void PlayerController::SetXpShuangPei() {
    // Once, and only for a dead character: a repeated or late answer of the ad service would
    // double again, or hide the body of a character still in play.
    if (!CanDoubleExperience()) return;
    xpDoubled = true;
    const Vec3 at = transform().position();
    if (GameObject* fx = PlayerWorld::Current().TakeFromPool("DeadEffect"))
        fx->transform.SetPosition({at.x, 0, at.z});
    StartRoutine(HideBody());

    ScoreManager* score = ScoreManager::Instance;
    if (score) {
        BestDistance = std::max(BestDistance, score->HighDistance);
        BestStreak = std::max(BestStreak, score->HighStreak);
    }
    const std::int32_t oldLevel = Level;
    const std::int32_t oldXP = CurrentXP;
    CurrentXP =
        std::max(0, Mathf::SaturatingAdd(CurrentXP, std::int64_t(CurrentXP) + (score ? score->Exp : 0)));
    LevelUp(oldLevel, oldXP);
    if (score) BestXP = std::max(BestXP, score->HighExp);
    SaveRecord();
}

void PlayerController::SaveRecord() {
    if (SavePlayerHook) {
        SavePlayerHook(*this);
        return;
    }
    const CharacterRecord* record = Character();
    const PlayerSkillTree* tree = SkillTree();
    if (!record || !tree) {
        // Writing without the tree would wipe the character's skills from its record.
        Log::Warning("player record not saved: the character has no record or skill tree");
        return;
    }
    PlayerProgress progress(*this);
    SaveLoadManager::SavePlayer(&progress, *tree, record->name);
}

}  // namespace vorna
