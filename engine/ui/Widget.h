#pragma once
#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace vorna {

class RectTransform;

// Something drawn in the UI: a rect with a colour. With `raycastTarget` it catches pointers.
class Widget : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    /// How the front end draws the rect of a panel or button (reference pixels): rounded
    /// corners, an outline inside its edge and a shadow that falls below it. All 0: a plain rect.
    float cornerRadius = 0;
    float outlineWidth = 0;
    Color outlineColor = Color(0, 0, 0, 0);
    float shadowDepth = 0;
    Color shadowColor = Color(0, 0, 0, 0.35f);
    RectTransform* rect() const;
};

}  // namespace vorna
