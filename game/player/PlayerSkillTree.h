#pragma once
#include <cstdint>

#include "game/save/SkillTreeSaveSource.h"

namespace vorna {

class GameObject;

// What the player needs of the chosen character's skill tree (the component on the first child
// of the character model): its skill points, which a level gained raises, and what a save takes.
class PlayerSkillTree : public SkillTreeSaveSource {
public:
    virtual void SetSkillPoint(std::int32_t points) = 0;

    /// Adds the game's skill tree to `object` (a character model's first child). It is defined
    /// beside the tree, in game/skills/, so the player's room need not know the skills.
    static void AddTo(GameObject& object);
};

}  // namespace vorna
