// The four hop routines: forward (with the wrap hop), back, push-back and pull-down.
// A landing is the only place where LocalPos advances.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Quat.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "game/core/AssistOptions.h"
#include "game/core/SoundService.h"
#include "game/core/TraceLog.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWorld.h"
#include "game/player/ScoreManager.h"

namespace vorna {

namespace {
constexpr float kSize = 3.0f;  // world units per lane and per row
constexpr float kWrapShift = 9.0f;
constexpr float kEdgeX = 4.5f;  // the board's outer edge: lanes at -3, 0, 3, each 3 wide

Vec3 TileCentre(int lane, int row, float y) {
    return {kSize * float(lane) - kSize, y, kSize * float(row)};
}

void TraceHop(const std::array<std::int32_t, 2>& from, const PlayerController::JumpQuene& to) {
    if (TraceLog::Enabled())
        TraceLog::Emit("hop",
                       {{"from", {from[0], from[1]}}, {"to", {to.localX, to.localY}}, {"dir", to.dir}});
}

void TraceAt(const char* event, const std::array<std::int32_t, 2>& pos) {
    if (TraceLog::Enabled()) TraceLog::Emit(event, {{"pos", {pos[0], pos[1]}}});
}
}  // namespace

// The somersault turns the visible body, not the character: the character's trigger volume stays
// upright, so a tumbling hop touches only what it really passes over.
void PlayerController::Somersault(float degrees) {
    if (AssistOptions::Current().reducedMotion) return;  // a plain arc
    if (GameObject* body = bodyPlayer.Get())
        body->transform.localRotation =
            Quat::AngleAxis(degrees, Vec3::Right()) * body->transform.localRotation;
    else
        transform().Rotate({degrees, 0, 0});
}

void PlayerController::ResetSomersault() {
    if (GameObject* body = bodyPlayer.Get()) body->transform.localRotation = kBodyRotation;
}

void PlayerController::CountStep() {
    StepReset += 1;
    if (StepReset > PlayerWorld::Current().MaxStepReset()) {
        if (ScoreManager* score = ScoreManager::Instance) score->Streak = 0;
        BonusXP = 0;
    }
}

Routine PlayerController::JumpForward() {
    PlayerWorld& world = PlayerWorld::Current();
    co_await Wait::Until([&world] { return world.IsPlaying(); });

    while (!JumpList.empty() && world.IsPlaying()) {
        if (Animator* ani = Ani.Get()) ani->SetInteger("animationIndex", 0);
        SoundService::Current().Play(SoundRole::Jump);
        IsJump = true;
        IsPull = false;

        JumpQuene hop = JumpList[0];
        Vec3 pos = transform().position();
        pos.y = OriginalPos.y;
        transform().SetPosition(pos);
        const Vec3 startPos = pos;
        // Aimed at the lane as queued: a wrap hop heads for x = 6 or x = -6.
        const Vec3 endPos = TileCentre(hop.localX, hop.localY, pos.y);
        transform().LookAt(endPos);
        TraceHop(LocalPos, hop);

        if (hop.localX > 2) {
            hop.localX = 0;
            isCross = true;
        } else if (hop.localX < 0) {
            hop.localX = 2;
            isCross = true;
        }
        if (isCross) SetTrailTime(0);

        const double timeStamp = Time::time();
        const Vec3 bending{0, jumpHeight, 0};
        bool cut = false;
        while (Time::time() < timeStamp + double(timeJump)) {
            if (IsPushBack || world.IsGameOver()) {
                cut = true;
                break;
            }
            const float elapsed = float(Time::time() - timeStamp);
            Vec3 p = CalculateCurvyMovement(startPos, endPos, bending, timeJump, elapsed, 0.0f);
            // Past half-way a wrap hop comes back in over the other edge (6 - 9 = -3, -6 + 9 = 3).
            if (isCross && elapsed > timeJump * 0.5f) p.x -= kWrapShift * float(hop.dir);
            Somersault(rotateSpeed * Time::deltaTime());
            transform().SetPosition(p);
            co_await Wait::Frame();
        }
        if (cut) {
            // Cut short: no landing. The flags are cleared too, or a later back hop (which
            // waits for IsJump to clear) would wait for ever.
            isCross = false;
            IsJump = false;
            SetTrailTime(kTrailTime);
            co_return;
        }

        if (!IsPushBack) {
            transform().SetPosition({kSize * float(hop.localX) - kSize, endPos.y, endPos.z});
            transform().SetRotation(Quat::Identity());
            ResetSomersault();
            transform().SetRotation(Quat::Euler(0, 45.0f * float(hop.dir), 0));
            LocalPos = {hop.localX, hop.localY};
            if (!JumpList.empty()) JumpList.erase(JumpList.begin());
            CountStep();
            if (float(LocalPos[1]) - limitPosY > 3.0f) limitPosY = float(LocalPos[1]) - 3.0f;
            TraceAt("land", LocalPos);
        }
        isCross = false;
        IsJump = false;
        SetTrailTime(kTrailTime);
    }
}

Routine PlayerController::JumpBack() {
    PlayerWorld& world = PlayerWorld::Current();
    // Queued forward hops are dropped; one already in the air lands first.
    DropQueuedHops();
    const std::uint32_t serial = ++backHopSerial;
    // A back hop asked for during a push-back takes off once the character is home again: cut
    // by the push-back it would leave its queue entry behind and lock the controls.
    co_await Wait::Until([this] { return !IsJump && !IsPushBack; });

    while (serial == backHopSerial && !JumpBackList.empty() && world.IsPlaying()) {
        if (Animator* ani = Ani.Get()) ani->SetInteger("animationIndex", 0);
        SoundService::Current().Play(SoundRole::Jump);
        if (FireObject.HasSubscribers()) FireObject.Raise();
        IsBack = true;
        IsPull = false;

        Vec3 pos = transform().position();
        pos.y = OriginalPos.y;
        transform().SetPosition(pos);
        const JumpQuene hop = JumpBackList[0];
        const Vec3 startPos = pos;
        const Vec3 endPos = TileCentre(hop.localX, hop.localY, pos.y);
        // Looking at the point its own forward vector names turns it back toward the board's start.
        transform().LookAt(transform().forward());
        TraceHop(LocalPos, hop);

        const double timeStamp = Time::time();
        const Vec3 bending{0, jumpHeight, 0};
        bool cut = false;
        while (Time::time() < timeStamp + double(timeJump)) {
            if (IsPushBack || world.IsGameOver()) {
                cut = true;
                break;
            }
            const float elapsed = float(Time::time() - timeStamp);
            const Vec3 p = CalculateCurvyMovement(startPos, endPos, bending, timeJump, elapsed, 0.0f);
            Somersault(rotateSpeed * Time::deltaTime());
            transform().SetPosition(p);
            co_await Wait::Frame();
        }
        if (cut) {
            IsBack = false;
            co_return;
        }

        if (!IsPushBack) {
            CountStep();
            transform().SetPosition({kSize * float(hop.localX) - kSize, endPos.y, endPos.z});
            LocalPos = {hop.localX, hop.localY};
            if (!JumpBackList.empty()) JumpBackList.erase(JumpBackList.begin());
            if (!backHopPaid.empty()) backHopPaid.erase(backHopPaid.begin());
            TraceAt("land", LocalPos);
        }
        transform().SetRotation(Quat::Identity());
        ResetSomersault();
        IsBack = false;
        CountStep();  // a completed back hop counts two steps
    }
}

// A back hop that the push-back clears before it lands costs nothing.
void PlayerController::RefundBackHops() {
    float refund = 0;
    for (std::size_t i = 0; i < std::min(backHopPaid.size(), JumpBackList.size()); ++i)
        refund += backHopPaid[i];
    backHopPaid.clear();
    CurrentMP = std::min(CurrentMP + refund, float(MaxMP));
}

Routine PlayerController::PushBack() {
    JumpList.clear();
    RefundBackHops();
    JumpBackList.clear();
    SoundService::Current().Play(SoundRole::Rebound);
    if (Animator* ani = Ani.Get()) ani->SetInteger("animationIndex", 0);
    IsPull = false;
    // A hop in the air ends at its next frame without landing, so LocalPos is the take-off tile.
    IsPushBack = true;

    const Vec3 startPos = transform().position();
    const Vec3 endPos = TileCentre(LocalPos[0], LocalPos[1], OriginalPos.y);
    // Thrown back after a wrap hop came in over the other edge, the character goes back over
    // that edge, as it came, rather than across the lanes between (and their traps).
    float shift = 0;
    if (std::abs(startPos.x - endPos.x) > kEdgeX) shift = startPos.x > endPos.x ? kWrapShift : -kWrapShift;
    const Vec3 flightEnd = endPos + Vec3{shift, 0, 0};
    const double timeStamp = Time::time();
    const Vec3 bending{0, jumpHeight, 0};
    while (Time::time() < timeStamp + double(timeJump)) {
        const float elapsed = float(Time::time() - timeStamp);
        Vec3 p = CalculateCurvyMovement(startPos, flightEnd, bending, timeJump, elapsed, 0.0f);
        if (shift != 0) {
            if (std::abs(p.x) > kEdgeX) p.x -= shift;
            SetTrailTime(0);  // the cut hop restored it: no streak across the board
        }
        Somersault(rotateSpeed * Time::deltaTime());
        transform().SetPosition(p);
        co_await Wait::Frame();
    }

    IsPushBack = false;
    if (shift != 0) SetTrailTime(kTrailTime);
    CountStep();
    ResetSomersault();
    transform().LookAt(transform().forward());
    transform().SetPosition(endPos);
    TraceAt("pushback", LocalPos);
}

Routine PlayerController::PullDown(float seconds) {
    // Each pull-down has its own serial: a hop frees the character, and a pit reached by that
    // hop starts a new pull-down that the old one must not mistake for its own.
    const std::uint32_t serial = ++pullSerial;
    IsPull = true;
    float t = seconds;
    const float speed = seconds > 0 ? 0.7f / seconds : 0.0f;
    while (IsPull && serial == pullSerial) {
        const float dt = Time::deltaTime();
        t -= dt;
        transform().Translate({0, -dt * speed, 0});
        if (t < 0) {
            Die(DeathCause::Pit);
            break;
        }
        co_await Wait::Frame();
    }
    if (serial == pullSerial) IsPull = false;
}

}  // namespace vorna
