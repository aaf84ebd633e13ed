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
    RectTransform* rect() const;
};

}  // namespace vorna
