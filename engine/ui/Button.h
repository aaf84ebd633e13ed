#pragma once
#include "engine/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace vorna {

// A pressable widget: raises pointer-down, pointer-up and click. A click needs a press that
// began on the button while it was interactable: a finger that was already down when the
// button appeared does not click it.
class Button : public Widget, public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;
    bool pressed() const { return pressed_; }
    /// Unscaled time at which the press behind the current click began (for a Click() from a
    /// key or a test: the time of the call). Panels that guard against stray taps read it.
    double pressBeganAt() const { return pressBeganAt_; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    /// The same as a tap on it (keys and tests).
    void Click();
    void OnDisable() override {
        pressed_ = false;
        tookPress_ = false;
    }

private:
    bool pressed_ = false;
    bool tookPress_ = false;
    double pressBeganAt_ = 0;
};

}  // namespace vorna
