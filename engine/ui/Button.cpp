/*
 * Turns pointer callbacks into button events; a press sets flags that the release and click
 * callbacks later read and clear.
 */
#include "engine/ui/Button.h"

#include "engine/Time.h"

namespace vorna {

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    pressed_ = true;
    tookPress_ = true;
    pressBeganAt_ = Time::unscaledTime();
    onPointerDown.Raise();
}

void Button::OnPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    onPointerUp.Raise();
}

void Button::OnPointerClick(const PointerEvent&) {
    // Cleared before anything is raised, so one press gives at most one click.
    const bool took = tookPress_;
    tookPress_ = false;
    if (took && interactable) onClick.Raise();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    pressBeganAt_ = Time::unscaledTime();
    onClick.Raise();
}

}  // namespace vorna
