#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace vorna {

// The character-selection service's record of one character, carried by the root of that
// character's model: its sequence number and its name (the name of its save file).
class CharacterRecord : public Component {
public:
    std::int32_t index = 0;
    std::string name;
};

}  // namespace vorna
