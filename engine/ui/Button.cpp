/*
 * Turns pointer calls into button events; pressed_ lets an up through only after a down, even if
 * interactable was cleared meanwhile.
 */
#include "engine/ui/Button.h"

namespace vorna {

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    pressed_ = true;
    onPointerDown.Raise();
}

void Button::OnPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    onPointerUp.Raise();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) onClick.Raise();
}

}  // namespace vorna
