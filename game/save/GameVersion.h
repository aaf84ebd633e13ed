#pragma once
#include <string>

#include "game/save/SaveCodec.h"

namespace vorna {

// The game's version, set once in the top-level CMakeLists.txt. Anything that stores the outcome
// of the rules (result codes, recorded runs) names this text, so a changed game can refuse them.
class GameVersion {
public:
    static constexpr const char* kText = VORNA_VERSION;

    /// What `vorna --version` prints: the game's version and the save files' stream version.
    static std::string Describe() {
        return std::string("vorna ") + kText + "\nsave files: binary object records, stream version " +
               std::to_string(SaveCodec::kFormatMajor) + "." + std::to_string(SaveCodec::kFormatMinor) +
               ", library \"" + std::string(SaveCodec::kLibraryName) + "\"\n";
    }
};

}  // namespace vorna
