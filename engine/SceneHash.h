#pragma once
#include <cstdint>

namespace vorna {

class Scene;

// A fingerprint of a scene's state for determinism checks: every object's name, activity and
// world position (to a thousandth of a unit), the clock's frame and the game's random stream.
class SceneHash {
public:
    static std::uint64_t Of(const Scene& scene);
};

}  // namespace vorna
