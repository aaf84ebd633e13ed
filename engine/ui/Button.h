#pragma once
#include "engine/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace vorna {

// A pressable widget: raises pointer-down, pointer-up and click.
class Button : public Widget, public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    /// The same as a tap on it (keys and tests).
    void Click() {
        if (interactable && isActiveAndEnabled()) onClick.Raise();
    }
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace vorna
