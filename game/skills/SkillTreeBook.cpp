/*
 * Looks up a character's skill-tree design by exact name in list order, so the first of two equal
 * names wins.
 */
#include "game/skills/SkillTreeBook.h"

#include "engine/Scene.h"

namespace vorna {

const SkillTreeDesign* SkillTreeBook::Find(std::string_view character) const {
    for (const SkillTreeDesign& t : trees)
        if (t.character == character) return &t;
    return trees.empty() ? nullptr : &trees.front();
}

const SkillTreeBook* SkillTreeBook::Of(Scene& scene) {
    return scene.FindObjectOfType<SkillTreeBook>(true);
}

}  // namespace vorna
