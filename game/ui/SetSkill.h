#pragma once
#include "engine/Behaviour.h"

namespace vorna {

// Sits above the upgrade screen's tree buttons; DIE() removes every tree button below it.
class SetSkill : public Behaviour {
public:
    void DIE();
};

}  // namespace vorna
