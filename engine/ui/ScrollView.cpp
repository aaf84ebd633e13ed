/*
 * Scrolls content with one finger: a press records the finger and its height, and Update turns
 * that finger's movement since the last reading into reference pixels.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vorna {

void ScrollView::OnPointerDown(const PointerEvent& e) {
    dragFinger_ = e.fingerId;
    lastY_ = e.position.y;
}

void ScrollView::Update() {
    if (dragFinger_ < 0) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.fingerId != dragFinger_) continue;
        const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
        float k = canvas ? canvas->ScaleFactor() : 1.0f;
        RectTransform* view = rect();
        // The view's drawn height: a view stretched over its parent has no size of its own.
        float viewHeight = view ? view->ScreenRect().h / k : 0;
        // Moving up lowers position.y and raises scroll: from 500 to 460 at k = 2 adds 20. Content
        // shorter than the view keeps scroll at 0.
        scroll = std::clamp(scroll - (t.position.y - lastY_) / k, 0.0f,
                            std::max(0.0f, contentHeight - viewHeight));
        lastY_ = t.position.y;
        if (RectTransform* c = content.Get()) c->anchoredPosition.y = -scroll;
    }
}

}  // namespace vorna
