#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

// The four kinds of quest. The numbers are stored in the quest file, so they never change.
enum class TypeQuest : std::int32_t { Kill = 0, NoneKill = 1, Collect = 2, Over = 3 };

/// The value's name as written in code and in the save dump ("Kill", ...).
constexpr std::string_view TypeQuestName(TypeQuest type) {
    switch (type) {
        case TypeQuest::Kill:
            return "Kill";
        case TypeQuest::NoneKill:
            return "NoneKill";
        case TypeQuest::Collect:
            return "Collect";
        case TypeQuest::Over:
            return "Over";
    }
    return "";
}

/// The kind with this stored number, or nothing for a number that names no kind.
constexpr std::optional<TypeQuest> TypeQuestFromValue(std::int32_t value) {
    if (value < 0 || value > 3) return std::nullopt;
    return TypeQuest(value);
}

}  // namespace vorna
