#include "game/player/UICast.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"

namespace vorna {

bool UICast::BeganOnMarked(Scene& scene, const Touch& touch) {
    if (!scene.ui().IsPointerOverWidget(touch.fingerId)) return false;
    const Widget* w = scene.ui().WidgetAt(touch.position);
    for (const GameObject* o = w ? w->gameObject() : nullptr; o; o = o->parent())
        if (const UICast* mark = o->GetComponent<UICast>(); mark && mark->isActiveAndEnabled()) return true;
    return false;
}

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
