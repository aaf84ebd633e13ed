#include "game/ui/SetSkill.h"

#include <vector>

#include "engine/GameObject.h"
#include "game/ui/SkillButtonController.h"

namespace vorna {

void SetSkill::DIE() {
    // Its own object and everything below it: whatever is a tree button removes itself.
    std::vector<SkillButtonController*> buttons;
    gameObject()->GetComponentsInChildren<SkillButtonController>(buttons, true);
    for (SkillButtonController* b : buttons) b->DestoryMe();
}

}  // namespace vorna
