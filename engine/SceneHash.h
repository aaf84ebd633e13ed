#pragma once
#include <cstdint>

namespace vorna {

class Scene;

// A fingerprint of a scene's state for determinism checks: every object's name, activity and
// world position (to a thousandth of a unit), the clock's frame and the game's random stream.
class SceneHash {
public:
    static std::uint64_t Of(const Scene& scene);
    /// The same state with every position and rotation to the last bit: two builds that agree
    /// here computed every float alike (Of() forgives a last-bit difference that has not yet
    /// changed what the game does).
    static std::uint64_t Raw(const Scene& scene);
};

}  // namespace vorna
