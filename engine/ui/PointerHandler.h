#pragma once
#include "engine/Vec3.h"

namespace vorna {

struct PointerEvent {
    int fingerId = 0;
    Vec2 position{};
};

// Implemented by behaviours that take pointer events. A press goes to the first object with a
// handler from the widget under the pointer up through its parents.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Down and up on the same object.
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace vorna
