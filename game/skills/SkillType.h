#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

// Which HUD skill image shows a created skill's icon: Launch the left one (index 0, the back-hop
// launchers), Ultimate the right one (index 1, the right skill button), normal none.
enum class SkillType : std::int32_t { normal = 0, Launch = 1, Ultimate = 2 };

inline std::string_view SkillTypeText(SkillType t) {
    switch (t) {
        case SkillType::Launch:
            return "Launch";
        case SkillType::Ultimate:
            return "Ultimate";
        case SkillType::normal:
            break;
    }
    return "normal";
}

inline std::optional<SkillType> ParseSkillType(std::string_view text) {
    if (text == "normal") return SkillType::normal;
    if (text == "Launch") return SkillType::Launch;
    if (text == "Ultimate") return SkillType::Ultimate;
    return std::nullopt;
}

}  // namespace vorna
