#pragma once
#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/WorldSlot.h"
#include "engine/ui/PointerHandler.h"

namespace vorna {

class Scene;

// Marks an interface element whose taps must not also make the character hop: while a pointer
// is down on any marked element, IsGlobalTouch is set and the player's input step ignores taps.
class UICast : public Behaviour, public PointerHandler {
public:
    /// True while a pointer is down on any marked element (one flag for all of them).
    static inline WorldSlot<bool> IsGlobalTouch{false};

    bool isTouch() const { return isTouch_; }
    void SetIsTouch(bool on) { isTouch_ = on; }

    /// True when the touch began on a marked element or inside one (a marked panel whose child
    /// control took the press, so this marker never saw it).
    static bool BeganOnMarked(Scene& scene, const Touch& touch);

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnDisable() override;

private:
    bool isTouch_ = false;
};

}  // namespace vorna
