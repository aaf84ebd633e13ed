#pragma once
#include "engine/Ref.h"
#include "engine/ui/Widget.h"

namespace vorna {

class Image;

// A bar between minValue and maxValue; the front end draws the fill from `fill`'s colour.
class Slider : public Widget {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 1;
    Color fillColor = Color(0.2f, 0.8f, 0.3f, 1);
    Color backColor = Color(0, 0, 0, 0.55f);
    bool interactable = false;
    /// Where the value lies between the ends, 0..1.
    float normalizedValue() const {
        float span = maxValue - minValue;
        if (span <= 0) return 0;
        float t = (value - minValue) / span;
        return t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    Slider() { raycastTarget = false; }
};

}  // namespace vorna
