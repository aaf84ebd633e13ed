/*
 * Resolves a UI node's layout into screen pixels: ScreenRect climbs through the parents
 * recursively, and a node places itself inside the rect returned from above. Position and Size
 * choose between normal and wide fields by the same canvas test, so code that writes through them
 * changes the values ScreenRect reads.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"

namespace vorna {

namespace {
bool OnWideCanvas(const GameObject* owner) {
    const Canvas* canvas = owner->GetComponentInParent<Canvas>();
    return canvas && canvas->Wide();
}
}  // namespace

Vec2& RectTransform::Position() {
    return wide && OnWideCanvas(gameObject()) ? wide->anchoredPosition : anchoredPosition;
}

Vec2& RectTransform::Size() {
    return wide && OnWideCanvas(gameObject()) ? wide->sizeDelta : sizeDelta;
}

Rect RectTransform::ScreenRect() const {
    const GameObject* owner = gameObject();
    // A canvas node ignores its own anchors and covers the screen, which ends the climb.
    if (const Canvas* canvas = owner->GetComponent<Canvas>()) {
        (void)canvas;
        return {0, 0, Input::screenWidth(), Input::screenHeight()};
    }
    const GameObject* up = owner->parent();
    const RectTransform* parentRect = up ? up->GetComponent<RectTransform>() : nullptr;
    Rect p = parentRect ? parentRect->ScreenRect() : Rect{0, 0, Input::screenWidth(), Input::screenHeight()};
    const Canvas* canvas = owner->GetComponentInParent<Canvas>();
    float k = canvas ? canvas->ScaleFactor() : 1.0f;
    const bool useWide = wide && canvas && canvas->Wide();
    const Placement at =
        useWide ? *wide : Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    float ax0 = p.x + p.w * at.anchorMin.x, ay0 = p.y + p.h * at.anchorMin.y;
    float ax1 = p.x + p.w * at.anchorMax.x, ay1 = p.y + p.h * at.anchorMax.y;
    Vec3 s = owner->transform.localScale;
    // With equal anchors the span is zero, so a sizeDelta of 100 at k = 1.5 gives 150 pixels
    // before the local scale.
    float w = ((ax1 - ax0) + at.sizeDelta.x * k) * s.x;
    float h = ((ay1 - ay0) + at.sizeDelta.y * k) * s.y;
    float px = ax0 + (ax1 - ax0) * at.pivot.x + at.anchoredPosition.x * k;
    float py = ay0 + (ay1 - ay0) * at.pivot.y + at.anchoredPosition.y * k;
    return {px - w * at.pivot.x, py - h * at.pivot.y, w, h};
}

}  // namespace vorna
