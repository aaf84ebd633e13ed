#pragma once
#include <string>
#include <vector>

#include "game/core/ObjectDescription.h"
#include "game/core/SkillTreeDesign.h"

namespace vorna {

// Registers the skill behaviours with the TemplateFactory, so the skill templates can name them.
class SkillsCatalog {
public:
    static void RegisterBehaviours();

    /// The optional skills file: without it the characters play without skills.
    static constexpr const char* kSkillsFile = "skills.json";
    /// Reads the skill trees and the skill templates of the folder's skills file (the templates
    /// join `templatesToCreate`); every skill a tree names needs a template to copy. Throws
    /// DataError.
    static void ReadSkills(const std::string& dir, std::vector<ObjectDescription>& templatesToCreate,
                           std::vector<SkillTreeDesign>& skillTrees);
};

}  // namespace vorna
