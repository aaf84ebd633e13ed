#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

// The 23 skills. A name as text is also the pool template of the skill's behaviour object, its
// heading on the upgrade screen and the key of its description.
enum class SkillName : std::int32_t {
    WhizzBang = 0,
    FireOffering = 1,
    SummonDog = 2,
    Assassinate = 3,
    MadSlay = 4,
    ZenithPunch = 5,
    Strafe = 6,
    BodyDash = 7,
    SonicWave = 8,
    DarkShuriken = 9,
    ThunderStick = 10,
    BlazeRocket = 11,
    DeathScythe = 12,
    BulletDance = 13,
    Tempest = 14,
    BloodClaw = 15,
    ArcaneMana = 16,
    BloodArcane = 17,
    ShadowAssault = 18,
    Luckycoin = 19,
    LightShield = 20,
    Reflect = 21,
    RageSmash = 22,
};

inline constexpr int kSkillNameCount = 23;

inline constexpr std::array<std::string_view, kSkillNameCount> kSkillNameTexts{
    "WhizzBang",     "FireOffering", "SummonDog",   "Assassinate",  "MadSlay",      "ZenithPunch",
    "Strafe",        "BodyDash",     "SonicWave",   "DarkShuriken", "ThunderStick", "BlazeRocket",
    "DeathScythe",   "BulletDance",  "Tempest",     "BloodClaw",    "ArcaneMana",   "BloodArcane",
    "ShadowAssault", "Luckycoin",    "LightShield", "Reflect",      "RageSmash"};

/// The name as text ("DarkShuriken"); "" for a value outside the list.
inline std::string_view SkillNameText(SkillName s) {
    const auto i = static_cast<std::int32_t>(s);
    return i >= 0 && i < kSkillNameCount ? kSkillNameTexts[std::size_t(i)] : std::string_view{};
}

/// The skill of a text, or nothing for an unknown one.
inline std::optional<SkillName> ParseSkillName(std::string_view text) {
    for (std::size_t i = 0; i < kSkillNameTexts.size(); ++i)
        if (kSkillNameTexts[i] == text) return static_cast<SkillName>(i);
    return std::nullopt;
}

}  // namespace vorna
