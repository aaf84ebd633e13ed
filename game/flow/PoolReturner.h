#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace vorna {

// A plain stand-in for pooled kinds that have no behaviour of their own yet: once the player is
// more than `distance` units past it, the object lowers the generator's counter of its kind and
// goes back to the pool.
class PoolReturner : public Behaviour {
public:
    enum class Kind : std::int32_t { None, Enemy, Ground, Power };

    Kind kind = Kind::None;
    float distance = 12.0f;

    void OnEnable() override;

private:
    Routine ReturnRoutine();
};

}  // namespace vorna
