// The player's life cycle, the input step and the hop queues.
#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Quat.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/UiEvents.h"
#include "game/player/CharacterSelection.h"
#include "game/player/PlayerWorld.h"
#include "game/player/ScoreManager.h"
#include "game/player/UICast.h"

namespace vorna {

void PlayerController::Awake() {
    ins = this;
    Level = 1;
    // The queues hold a few hops at most; made room for here, no hop of a run allocates.
    JumpList.reserve(8);
    JumpBackList.reserve(8);
    backHopPaid.reserve(8);
    runEnd.name.reserve(32);  // the longest cause a death writes in place
}

void PlayerController::OnEnable() {
    Listen(UiEvents::ActiveSkillLeft, [this] { ActionSkill1(); });
    Listen(CharacterSelection::CharacterChanged, [this](int) { SetCharacter(); });
    // Shown again after being hidden: hiding stopped every routine, so a hop cut short is
    // settled on its take-off tile and the drain goes on.
    if (HasStarted()) {
        JumpList.clear();
        JumpBackList.clear();
        IsJump = IsBack = IsPull = IsPushBack = isCross = false;
        transform().SetRotation(Quat::Identity());
        ResetSomersault();
        transform().SetPosition({3.0f * float(LocalPos[0]) - 3.0f, OriginalPos.y, 3.0f * float(LocalPos[1])});
        SetTrailTime(kTrailTime);
        isPlay = true;
        if (!isDie) StartRoutine(BleedManaRegen());
    }
}

void PlayerController::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void PlayerController::Start() {
    SetCharacter();
    if (Transform* trail = transform().Find("Trail"))
        TrailRender = trail->gameObject().GetComponent<TrailRenderer>();

    LocalPos = {1, 0};
    JumpList.clear();
    JumpBackList.clear();
    ManaBoard = {0.2f, 0.5f, 1.0f};

    MultiCoin = 1;
    BleedIndex = 1;
    HPBonus = 0;
    MaxHP = 100;
    MaxMP = 100;
    ManaRegen = 1;
    HPRegen = 1;
    ShieldNumber = 0;
    CurrentHP = 100;
    CurrentMP = 0;

    OriginalPos = transform().position();
    IsJump = false;
    // 350, not 360: the landing resets the rotation before the last ten degrees.
    rotateSpeed = 350.0f / timeJump * float(acrobaticIndex);

    StartRoutine(BleedManaRegen());
    StartRoutine(Active());
}

Routine PlayerController::Active() {
    co_await Wait::Seconds(0.5f);
    isPlay = true;
}

// The input step: report the row, then turn a new tap into a queued hop.
void PlayerController::Update() {
    if (LocalPos[1] != currentLocalY) {
        if (ScoreManager* score = ScoreManager::Instance) score->UpdateDistance(LocalPos[1]);
        currentLocalY = LocalPos[1];
    }

    if (Input::touchCount() != 1) return;
    if (!PlayerWorld::Current().IsPlaying()) return;
    if (!JumpBackList.empty() || IsImmortal || !isPlay || isDie) return;  // the dead do not hop

    const Touch& touch = Input::GetTouch(0);
    // Pointer-down reaches the widgets before this step, so a press on a marked control is known.
    if (touch.phase != TouchPhase::Began || UICast::IsGlobalTouch) return;
    if (UICast::BeganOnMarked(scene(), touch)) return;

    if (!IsPushBack) AddJump(touch.position.x);
    if (JumpList.size() == 1) StartJumpForward();
}

void PlayerController::AddJump(float posXTouch) {
    if (JumpList.size() > 2) return;
    const float middle = float(int(Input::screenWidth()) / 2);
    const bool right = posXTouch > middle;

    JumpQuene hop;
    if (JumpList.empty()) {
        hop.localY = LocalPos[1] + 1;
        hop.localX = LocalPos[0] + (right ? 1 : -1);
    } else {
        const JumpQuene& last = JumpList.back();
        hop.localY = last.localY + 1;
        int x = last.localX;  // the last target may lie past an edge: wrap a copy of it
        if (x < 0) x = 2;
        if (x >= 3) x = 0;
        hop.localX = x + (right ? 1 : -1);
    }
    hop.dir = right ? 1 : -1;
    JumpList.push_back(hop);
}

void PlayerController::DropQueuedHops() {
    // The hop in the air is the queue's first; its routine takes it off when it lands.
    JumpList.resize(IsJump && !JumpList.empty() ? 1 : 0);
}

void PlayerController::AddJumpBack() {
    JumpQuene hop;
    hop.dir = 0;
    int referenceRow = 0;
    int baseRow = 0;
    if (!JumpBackList.empty()) {
        const JumpQuene& last = JumpBackList.back();
        hop.localX = last.localX;
        referenceRow = last.localY;
        baseRow = last.localY;
    } else if (!JumpList.empty()) {
        // The hop in the air wraps only its own copy of the lane: wrap it here too, or a back hop
        // during a wrap hop would land beside the board.
        hop.localX = JumpList[0].localX;
        if (hop.localX < 0) hop.localX = 2;
        if (hop.localX >= 3) hop.localX = 0;
        referenceRow = LocalPos[1];
        baseRow = JumpList[0].localY;
    } else {
        hop.localX = LocalPos[0];
        referenceRow = LocalPos[1];
        baseRow = LocalPos[1];
    }
    // Behind the limit the back hop lands on its own row.
    hop.localY = float(referenceRow) > limitPosY ? baseRow - 1 : baseRow;
    JumpBackList.push_back(hop);
}

void PlayerController::ActionSkill1() {
    // A dead character spends no mana.
    if (IsImmortal || isDie) return;
    for (int i = 2; i >= 0; --i) {
        const float level = Mathf::Lerp(0.0f, float(MaxMP), ManaBoard[std::size_t(i)]);
        if (CurrentMP >= level) {
            const float left = i >= 1 ? float(MaxMP) * ManaBoard[std::size_t(i - 1)] : 0.0f;
            // A skill may have emptied the queue since the last back hop.
            if (JumpBackList.empty()) backHopPaid.clear();
            backHopPaid.push_back(CurrentMP - left);
            CurrentMP = left;
            AddJumpBack();
            if (JumpBackList.size() == 1) StartJumpBack();
            return;
        }
    }
}

void PlayerController::StartJumpForward() {
    StartRoutine(JumpForward());
}
void PlayerController::StartJumpBack() {
    StartRoutine(JumpBack());
}
void PlayerController::StartPushBack() {
    StartRoutine(PushBack());
}

void PlayerController::DoPullDown(float seconds) {
    if (isDie) return;
    StartRoutine(PullDown(seconds));
}

Vec3 PlayerController::CalculateCurvyMovement(Vec3 startPos, Vec3 endPos, Vec3 bending, float timeJump,
                                              float time, float timeStamp) {
    const float u = Mathf::Clamp01((time - timeStamp) / timeJump);
    return Vec3::Lerp(startPos, endPos, u) + bending * Mathf::Sin(u * Mathf::Pi);
}

void PlayerController::SetTrailTime(float t) {
    // The dead draw no streak: a hop cut when the run ends must not switch it back on.
    if (TrailRenderer* trail = TrailRender.Get()) trail->time = isDie ? 0.0f : t;
}

GameObject* PlayerController::BodyPlayer() const {
    return bodyPlayer.Get();
}

}  // namespace vorna
