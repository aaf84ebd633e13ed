#pragma once
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace vorna {

class RectTransform;

// A clipped area whose `content` moves vertically with a dragging finger.
class ScrollView : public Widget, public PointerHandler {
public:
    Ref<RectTransform> content;
    float scroll = 0;  // reference pixels from the top
    float contentHeight = 0;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override { dragFinger_ = -1; }
    void Update() override;

private:
    int dragFinger_ = -1;
    float lastY_ = 0;
};

}  // namespace vorna
