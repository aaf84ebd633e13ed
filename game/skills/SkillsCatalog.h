#pragma once

namespace vorna {

// Registers the skill behaviours with the TemplateFactory, so the skill templates can name them.
class SkillsCatalog {
public:
    static void RegisterBehaviours();
};

}  // namespace vorna
