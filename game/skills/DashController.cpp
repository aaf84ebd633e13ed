/*
 * Carries the player forward over several rows for one full mana bar. A press passes TryStart and
 * starts Dash, which pays, waits for a hop in progress to end, moves the character frame by frame
 * and adds further rows while BlocksLanding finds a bad tile below. IsImmortal is set before the
 * payment and cleared at the landing, or by FlightEnds when the dash is cut short.
 */
#include "game/skills/DashController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "game/core/SoundService.h"
#include "game/core/TraceLog.h"
#include "game/core/UiEvents.h"
#include "game/player/PlayerController.h"

namespace vorna {

namespace {

// A dash never ends on these: it carries on to the next row.
bool BlocksLanding(const PlayerController& player) {
    RaycastHit hit;
    // Straight down from above a raised lance, whatever the somersault left, and past the
    // character's own collider, which the ray starts in.
    const Vec3 from = player.transform().position() + Vec3(0, 2, 0);
    // No hit below counts as a free landing, so the dash does not run on where there is nothing to
    // hit.
    if (!Physics::Raycast(from, Vec3(0, -1, 0), hit, 1e30f, player.gameObject()) || !hit.gameObject)
        return false;
    const std::string& tag = hit.gameObject->tag;
    return tag == "Hazard" || tag == "Poision" || tag == "Summon";
}

void SetAnimation(PlayerController& p, int index) {
    if (Animator* ani = p.Ani.Get()) ani->SetInteger("animationIndex", index);
}

}  // namespace

void DashController::OnEnable() {
    Listen(UiEvents::ActiveSkillRight, [this] { ActiveSkill(); });
}

void DashController::ActiveSkill() {
    if (TryStart()) StartRoutine(Dash());
}

Routine DashController::Dash() {
    co_await Wait::Seconds(0.05f);
    Ref<PlayerController> player = Player();
    if (GivesUp(player.Get())) co_return;
    player->IsImmortal = true;
    PayMana(*player);
    player->JumpBackList.clear();
    // Hops still waiting are dropped, or they could start during the dash and move the character
    // as well; only the one in progress is waited for.
    player->DropQueuedHops();
    while (player && (player->IsJump || player->IsBack || player->IsPushBack)) co_await Wait::Frame();
    if (FlightEnds(player)) co_return;  // paid already: it only lands no more

    SoundService::Current().Play(SoundRole::Skill);
    SetAnimation(*player, 4);
    // Emptied a second time, as mana gained while the hop finished would otherwise be kept.
    player->CurrentMP = 0;
    Transform& t = player->transform();
    const Vec3 start = t.position();
    // From z 6 with a SkillValue of 4 the target is z 18, and the first milestone is z 9.
    Vec3 target(start.x, player->OriginalPos.y, start.z + 3.0f * float(SkillValue()));
    float milestone = start.z + 3;
    t.localRotation = Quat::LookRotation(Vec3::Forward());
    while (!FlightEnds(player) && t.position().z < target.z) {
        // A running row count for the flight, at most one row a frame. The target row itself is
        // not counted here, as z never passes it; the landing works out the exact tile.
        if (t.position().z > milestone) {
            player->LocalPos[1] += 1;
            milestone += 3;
        }
        const Vec3 next = Vec3::MoveTowards(t.position(), target, speedDash * Time::deltaTime());
        t.SetPosition(next);
        t.Rotate({speedRotate * Time::deltaTime(), 0, 0});
        // Leaves before the wait, so reaching the target costs no extra frame.
        if (next.z >= target.z) break;
        co_await Wait::Frame();
    }
    if (FlightEnds(player)) co_return;
    t.SetPosition(target);
    t.localRotation = Quat::Identity();

    while (!FlightEnds(player) && BlocksLanding(*player)) {
        const Vec3 next = t.position() + Vec3(0, 0, 3);
        while (!FlightEnds(player) && t.position().z < next.z) {
            t.SetPosition(Vec3::MoveTowards(t.position(), next, speedDash * Time::deltaTime()));
            if (t.position().z >= next.z) break;
            co_await Wait::Frame();
        }
        if (FlightEnds(player)) co_return;
        t.SetPosition(next);
        player->LocalPos[1] += 1;
        co_await Wait::Frame();
    }
    co_await Wait::Frame();
    if (FlightEnds(player)) co_return;

    player->IsImmortal = false;
    const Vec3 at = t.position();
    // The tile comes from the final position and replaces the running count: x 0 and z 18 give
    // lane 1, row 6.
    player->LocalPos = {std::int32_t((at.x + 3) / 3), std::int32_t(at.z / 3)};
    t.localRotation = Quat::Identity();
    SetAnimation(*player, 0);
    if (TraceLog::Enabled())
        TraceLog::Emit("land", {{"pos", {player->LocalPos[0], player->LocalPos[1]}}, {"by", "dash"}});
}

}  // namespace vorna
