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
    const Vec2 anchorMin = useWide ? wide->anchorMin : this->anchorMin;
    const Vec2 anchorMax = useWide ? wide->anchorMax : this->anchorMax;
    const Vec2 pivot = useWide ? wide->pivot : this->pivot;
    const Vec2 anchoredPosition = useWide ? wide->anchoredPosition : this->anchoredPosition;
    const Vec2 sizeDelta = useWide ? wide->sizeDelta : this->sizeDelta;
    float ax0 = p.x + p.w * anchorMin.x, ay0 = p.y + p.h * anchorMin.y;
    float ax1 = p.x + p.w * anchorMax.x, ay1 = p.y + p.h * anchorMax.y;
    Vec3 s = owner->transform.localScale;
    float w = ((ax1 - ax0) + sizeDelta.x * k) * s.x;
    float h = ((ay1 - ay0) + sizeDelta.y * k) * s.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * k;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * k;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace vorna
