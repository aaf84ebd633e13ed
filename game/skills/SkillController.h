#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/core/SkillName.h"
#include "game/skills/SkillType.h"

namespace vorna {

class GameObject;
class PlayerController;

// Base of every skill behaviour: one object per selected skill, made from the pool when the run
// starts. Its SkillValue and SkillIcon are copied from the tree's selected node right after
// creation; the passive behaviours apply their effect 0.1 s later, in LoadSkillIndex().
class SkillController : public Behaviour {
public:
    SkillName skillName = SkillName::BodyDash;
    SkillType skillType = SkillType::normal;
    Ref<PlayerController> playerController;
    /// The HUD's buff panel (tagged "BuffPanel"), found by the buff-icon routine.
    Ref<GameObject> BuffPanel;

    std::int32_t SkillValue() const { return skillValue_; }
    void SetSkillValue(std::int32_t v) { skillValue_ = v; }
    const std::string& SkillIcon() const { return skillIcon_; }
    void SetSkillIcon(std::string icon) { skillIcon_ = std::move(icon); }

    void Start() override;
    /// Starts DelayLoad; behaviours with their own activation step override it.
    void OnEnable() override;
    void OnDisable() override { waitingToPay_ = false; }  // its routine stopped with it

    /// The player: the one set at start, else the live player (a skill made this frame has
    /// not started yet).
    PlayerController* Player() const;

protected:
    /// The right button's skills, at a press: true when the skill starts - a live character, a
    /// full mana bar, and no earlier press of this skill still waiting to pay (a skill pays once
    /// it acts, and a second press before that would start it twice from one bar).
    bool TryStart();
    /// The skill acts: the mana bar is spent and the next press may start it again.
    void PayMana(PlayerController& player);
    /// After a wait of a right-button skill: true when the character is gone or died meanwhile
    /// (a trap, then a declined revive); the skill gives up and the press is forgotten.
    bool GivesUp(const PlayerController* player);
    /// In the flight of a dash or a hunt: true when the character is gone or died meanwhile; the
    /// flight ends where it is (the dead stay where they fell), the character no longer immortal.
    static bool FlightEnds(const Ref<PlayerController>& player);
    /// The passive effect; the base does nothing.
    virtual void LoadSkillIndex() {}
    /// Waits 0.1 s, then LoadSkillIndex().
    Routine DelayLoad();
    /// Puts (or refreshes) this skill's icon on the buff panel once the game is Playing.
    /// `text` empty with `shieldCount` set: the player's shield charges at the moment of placing.
    Routine InvokeBuffPack(std::string nameBuff, std::string text, bool showText, bool shieldCount = false,
                           bool logReflect = false);
    /// A draw in 0..99 at most SkillValue: the chance rule of the reflect, smash and bounty skills.
    bool DrawChance() const;

private:
    std::int32_t skillValue_ = 0;
    bool waitingToPay_ = false;
    std::string skillIcon_;
};

}  // namespace vorna
