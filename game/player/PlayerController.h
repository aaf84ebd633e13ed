#pragma once
// The character: its public state, its nine static events, the input step and hop queues, the
// four hop routines, combat and death, vitals and progression.
// [SECTION] shared types  [SECTION] events  [SECTION] tuning  [SECTION] state
// [SECTION] operations  [SECTION] routines
// The implementation is split by topic: PlayerController.cpp (life cycle, input, queues),
// PlayerControllerMotion.cpp (hops), PlayerControllerCombat.cpp (contacts, blows, death),
// PlayerControllerVitals.cpp (model, drain, levels).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Quat.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/WorldEvent.h"
#include "engine/WorldObject.h"
#include "engine/WorldSlot.h"
#include "game/core/AnimatorRef.h"
#include "game/core/PoolTypeNames.h"
#include "game/core/TypeEnemy.h"

namespace vorna {

class GameObject;
class TrailRenderer;
class CharacterRecord;
class PlayerSkillTree;

// Why a death happened, for the trace.
enum class DeathCause { HitPoints, Projectile, Pit, Declined };

class PlayerController : public Behaviour {
public:
    // [SECTION] shared types
    /// One queued hop. While queued, localX may be -1 or 3 (one step past the edge); the hop
    /// wraps it at take-off.
    struct JumpQuene {
        std::int32_t localX = 0;
        std::int32_t localY = 0;
        std::int32_t dir = 0;  // +1 right, -1 left, 0 back hop
        bool operator==(const JumpQuene&) const = default;
    };

    static inline WorldSlot<PlayerController*> ins;

    // [SECTION] events (each raised only when it has subscribers)
    static inline WorldEvent<> PlayerDied;
    /// Level before, level after, experience before, experience after.
    static inline WorldEvent<std::int32_t, std::int32_t, std::int32_t, std::int32_t> UpdateExpBar;
    /// Hit points, maximum, mana, maximum; every frame of the drain.
    static inline WorldEvent<float, std::int32_t, float, std::int32_t> UpdateLife;
    /// Hit points and maximum after a kill.
    static inline WorldEvent<float, std::int32_t> PlusHP;
    /// Each back-hop take-off.
    static inline WorldEvent<> FireObject;
    /// A blow starts (contact with an enemy).
    static inline WorldEvent<> AttackEnemy;
    /// A projectile aimed at the player arrives.
    static inline WorldEvent<> BeAttack;
    /// A kill: enemy type, experience paid, step count.
    static inline WorldEvent<TypeEnemy, std::int32_t, std::int32_t> KillEnemy;
    /// A power-up was touched.
    static inline WorldEvent<PowerUp> CollectItem;

    /// Writes the player record (at death and after the double-experience video). Empty: the
    /// default saver (SaveLoadManager with the character's skill tree). Tests may replace it.
    static inline WorldObject<std::function<void(PlayerController&)>> SavePlayerHook;
    /// Benchmarks: a death does not happen, so a bot's run goes on to any depth.
    static inline WorldSlot<bool> undying{false};

    // [SECTION] tuning (the scene may override them)
    float jumpHeight = 1;
    float timeJump = 0.35f;
    std::int32_t acrobaticIndex = 1;
    float rotateSpeed = 300;
    static constexpr float posYCoinEfx = 0.5f;
    static constexpr float posYShieldActiveEfx = 1.0f;
    /// Trail time outside a wrap hop.
    static constexpr float kTrailTime = 0.8f;
    /// The model's turn under the character: it faces the way the character faces.
    static inline const Quat kBodyRotation = Quat::Euler(0, -180, 0);

    // [SECTION] state
    std::int32_t Level = 1;
    std::int32_t CurrentXP = 0;
    std::int32_t MaxHP = 100;
    float CurrentHP = 100;
    std::int32_t MaxMP = 100;
    float CurrentMP = 0;
    std::array<std::int32_t, 2> LocalPos{1, 0};
    std::int32_t BestDistance = 0;
    std::int32_t BestStreak = 0;
    std::int32_t BestXP = 0;
    Ref<TrailRenderer> TrailRender;
    AnimatorRef Ani;
    std::int32_t StepReset = 0;
    bool IsJump = false;
    bool IsBack = false;
    bool IsPull = false;
    bool IsPushBack = false;
    std::vector<JumpQuene> JumpList;
    std::vector<JumpQuene> JumpBackList;
    Vec3 OriginalPos{};
    std::int32_t BonusXP = 0;
    std::int32_t MultiCoin = 1;
    float BleedIndex = 1;
    float HPRegen = 1;
    float ManaRegen = 1;
    float HPBonus = 0;
    std::int32_t ShieldNumber = 0;
    bool IsImmortal = false;
    bool IsSmash = false;
    bool ISReflect = false;

    std::int32_t currentLocalY = 0;
    float limitPosY = 0;
    std::array<float, 3> ManaBoard{0.2f, 0.5f, 1.0f};
    bool isCross = false;
    std::int32_t aniIndex = 0;

    // [SECTION] operations
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(class Collider& other) override;

    virtual void UseSkill1() {}
    virtual void ActionSkill2() {}

    /// Queues a forward hop from the tap's horizontal screen position (pixels from the left).
    void AddJump(float posXTouch);
    /// Queues a back hop.
    void AddJumpBack();
    /// Drops the queued forward hops but the one in the air: it lands, and a later tap queues
    /// the next hop after it rather than starting a second hop beside it.
    void DropQueuedHops();
    /// The back hop paid with mana (left skill button).
    void ActionSkill1();
    /// Starts the sinking into a sandy pit.
    void DoPullDown(float seconds);
    /// What ended the run, for the death replay: a name ("Lance", "Arrow", "Poison", ...) and
    /// the object that did it when there is one. Set by each death and each fatal trap contact.
    struct RunEnd {
        std::string name;
        Ref<GameObject> object;
    };
    RunEnd runEnd;
    /// The name a player reads for the pool type that ended a run ("LanceGround" is a "Lance").
    static std::string RunEndName(std::string_view poolType);
    /// Banks the run, saves and raises PlayerDied; a second call is ignored.
    void Die() { Die(DeathCause::Declined); }
    void Die(DeathCause cause);
    /// Rebuilds the visible model from the character-selection service.
    void SetCharacter();
    /// While the hero carousel is open the model stands on its tile turned toward the viewer,
    /// shown even after a death (the hero who just ran); closed, it faces the way it hops again.
    void ShowInCarousel(bool on);
    /// The model's turn in the carousel: its face toward the camera, a little to the side.
    static constexpr float kCarouselYaw = -30.0f;
    /// Asks for the double-experience rewarded video.
    void VideoExperience();
    /// The double-experience reward, after that video was watched to the end; once, and only
    /// after a death.
    void SetXpShuangPei();
    /// Brings a dead character back after a watched revive video (the game manager's
    /// ContinueGame): alive on its tile, full hit points, body shown, drain running; the
    /// experience banked at death is not banked again.
    void Revive();
    /// Game seconds after a watched revive during which traps, sandy pits and thrown objects do
    /// nothing to the character: what stood on its tile when it fell cannot undo the video
    /// before the player can act.
    static constexpr float kReviveGrace = 1.0f;
    /// Starts that grace (a revive, or the offer a trap opened, answered with a watched video).
    void StartReviveGrace();
    bool InReviveGrace() const;

    /// The arc shared by hops, projectiles and spirits: a straight line from start to end over
    /// `timeJump` seconds, lifted by `bending` × sin(π·u).
    static Vec3 CalculateCurvyMovement(Vec3 startPos, Vec3 endPos, Vec3 bending, float timeJump, float time,
                                       float timeStamp);

    bool IsDead() const { return isDie; }
    /// Dead, not doubled yet, and still the character that ran: the double-experience reward may pay.
    bool CanDoubleExperience() const;
    bool IsPlayReady() const { return isPlay; }
    GameObject* BodyPlayer() const;
    PlayerSkillTree* SkillTree() const;
    CharacterRecord* Character() const;

    /// Starts the forward-hop routine (the input step does it for the first queued hop).
    void StartJumpForward();
    /// Starts the back-hop routine.
    void StartJumpBack();
    /// Starts the push-back routine.
    void StartPushBack();

private:
    Ref<GameObject> lastShot_;  // the shot whose wound is being dealt
    float graceUntil_ = -1.0f;  // game time the revive's grace ends
    // [SECTION] routines
    Routine JumpForward();
    Routine JumpBack();
    Routine PushBack();
    Routine PullDown(float seconds);
    Routine Active();
    Routine BleedManaRegen();
    Routine CreateCharacter();
    Routine Attack(Ref<GameObject> other);
    Routine Hitted();
    Routine HideBody();

    void CountStep();
    void RefundBackHops();
    void Somersault(float degrees);
    void ResetSomersault();
    void PoseBody();
    void SetTrailTime(float t);
    void LevelUp(std::int32_t oldLevel, std::int32_t oldXP);
    void BankRun();
    void SaveRecord();

    Ref<GameObject> bodyPlayer;
    Ref<class Component> skillTreeComponent;
    Ref<CharacterRecord> character;
    bool isPlay = false;
    bool isDie = false;
    bool inCarousel = false;
    bool xpDoubled = false;    // the double-experience reward was given
    std::int32_t diedAs = -1;  // the record index of the character that died
    RoutineId createRoutine;
    std::int32_t bankedExp = 0;  // run experience already banked by an earlier death
    // Mana paid for each back hop of JumpBackList that has not landed yet, in queue order.
    std::vector<float> backHopPaid;
    std::uint32_t pullSerial = 0;
    // Each back-hop routine has its own serial: one that still waits when a push-back or a
    // skill cleared its queue and a new back hop started another routine leaves the flying to it.
    std::uint32_t backHopSerial = 0;
};

}  // namespace vorna
