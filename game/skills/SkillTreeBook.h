#pragma once
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "game/core/SkillTreeDesign.h"

namespace vorna {

class Scene;

// The skill-tree designs of the scene's characters, from the scene data. A character model's
// tree takes its design from here when it starts; a scene without a book gives trees none.
class SkillTreeBook : public Component {
public:
    std::vector<SkillTreeDesign> trees;

    /// The design of the named character; a character without one of its own uses the first
    /// tree; nullptr when the book is empty.
    const SkillTreeDesign* Find(std::string_view character) const;
    /// The book of a scene's, or nullptr.
    static const SkillTreeBook* Of(Scene& scene);
};

}  // namespace vorna
