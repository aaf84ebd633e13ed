#pragma once
#include "engine/WorldEvent.h"

namespace vorna {

// What the screens tell the rules: a skill button was pressed, the quest board opened. The
// rooms below the screens listen here, so they need not know the screens.
struct UiEvents {
    /// The left skill button was pressed (the player's back hop answers).
    static inline WorldEvent<> ActiveSkillLeft;
    /// The right skill button was pressed (the active skills answer).
    static inline WorldEvent<> ActiveSkillRight;
    /// The quest board opened and wants its sentence.
    static inline WorldEvent<> LoadNewQuestText;
};

}  // namespace vorna
