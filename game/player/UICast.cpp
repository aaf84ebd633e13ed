#include "game/player/UICast.h"

namespace vorna {

void UICast::OnPointerDown(const PointerEvent&) {
    IsGlobalTouch = true;
    isTouch_ = true;
}

void UICast::OnPointerUp(const PointerEvent&) {
    IsGlobalTouch = false;
    isTouch_ = false;
}

// A control hidden while pressed never sees its pointer-up; without this the flag would stay
// set and every later tap would be ignored.
void UICast::OnDisable() {
    if (isTouch_) IsGlobalTouch = false;
    isTouch_ = false;
}

}  // namespace vorna
