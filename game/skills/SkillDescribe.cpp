/*
 * Supplies the built-in skill texts as a list that is built anew on each call, so a caller owns
 * its copy and can change it freely. Each entry carries its own SkillName, so a text can be found
 * by skill and not by its place in the list.
 */
#include "game/skills/SkillDescribe.h"

namespace vorna {

// Each pair fills skillName and then skillContent, so the order of those two members matters. The
// * has to stand between spaces or at the very end: with strength 5, "Grants * extra shields."
// reads "Grants 5 extra shields.", while "Strength *." would not count as the exact word. A skill
// added to the enum needs an entry here too, and the compiler does not check that.
std::vector<SkillDescribe> SkillDescribe::Defaults() {
    return {
        {SkillName::WhizzBang, "Aims rockets at the enemies around you. Strength *"},
        {SkillName::FireOffering, "Summons a fire spirit that fights at your side. Strength *"},
        {SkillName::SummonDog, "Summons a hound spirit that hunts enemies for you. Strength *"},
        {SkillName::Assassinate, "Hunts down the enemies ahead in a flash. Strength *"},
        {SkillName::MadSlay, "Every kill heals you for * extra hit points."},
        {SkillName::ZenithPunch, "Launches a punch that flies down your lane. Strength *"},
        {SkillName::Strafe, "Aims arrows at the enemies around you. Strength *"},
        {SkillName::BodyDash, "Dashes forward, smashing every enemy in the way. Strength *"},
        {SkillName::SonicWave, "Sends a shock wave straight ahead. Strength *"},
        {SkillName::DarkShuriken, "Throws a dark shuriken down your lane. Strength *"},
        {SkillName::ThunderStick, "Hurls a thunder stick straight ahead. Strength *"},
        {SkillName::BlazeRocket, "Fires a blazing rocket down your lane. Strength *"},
        {SkillName::DeathScythe, "Spins a scythe that reaps the enemies around you. Strength *"},
        {SkillName::BulletDance, "Aims a dance of bullets at the enemies around you. Strength *"},
        {SkillName::Tempest, "Aims magic spheres at the enemies around you. Strength *"},
        {SkillName::BloodClaw, "Slashes the enemies around you with blood claws. Strength *"},
        {SkillName::ArcaneMana, "Your mana refills faster. Strength *"},
        {SkillName::BloodArcane, "Your hit points drain slower. Strength *"},
        {SkillName::ShadowAssault, "Hunts down the enemies ahead from the shadows. Strength *"},
        {SkillName::Luckycoin, "Your attacks drop coins. Strength *"},
        {SkillName::LightShield, "Grants * extra shields."},
        {SkillName::Reflect, "A * percent chance to send a projectile back at its thrower."},
        {SkillName::RageSmash, "Your attacks smash enemies with raging force. Strength *"},
    };
}

}  // namespace vorna
