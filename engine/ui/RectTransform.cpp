/*
 * Computes an element's pixel rect by first asking the parent for its own, up to an object with a
 * Canvas or one whose parent has no RectTransform; both stand for the whole screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"

namespace vorna {

Rect RectTransform::ScreenRect() const {
    const GameObject* owner = gameObject();
    if (const Canvas* canvas = owner->GetComponent<Canvas>()) {
        (void)canvas;
        return {0, 0, Input::screenWidth(), Input::screenHeight()};
    }
    const GameObject* up = owner->parent();
    const RectTransform* parentRect = up ? up->GetComponent<RectTransform>() : nullptr;
    Rect p = parentRect ? parentRect->ScreenRect() : Rect{0, 0, Input::screenWidth(), Input::screenHeight()};
    const Canvas* canvas = owner->GetComponentInParent<Canvas>();
    float k = canvas ? canvas->ScaleFactor() : 1.0f;
    float ax0 = p.x + p.w * anchorMin.x, ay0 = p.y + p.h * anchorMin.y;
    float ax1 = p.x + p.w * anchorMax.x, ay1 = p.y + p.h * anchorMax.y;
    Vec3 s = owner->transform.localScale;
    // Anchors share out the parent's pixels, while sizeDelta is scaled by k. Both anchors at 0.5
    // in a 1080 wide parent, with size 100, pivot 0.5 and k = 1.5, give w = 150 and x = 540 - 75 =
    // 465.
    float w = ((ax1 - ax0) + sizeDelta.x * k) * s.x;
    float h = ((ay1 - ay0) + sizeDelta.y * k) * s.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * k;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * k;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace vorna
