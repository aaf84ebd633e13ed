#pragma once
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace vorna {

// Fades, moves and scales everything drawn under its object as one (screen transitions). It
// changes the picture only: layout and pointers keep the rects as laid out.
class WidgetGroup : public Component {
public:
    float alpha = 1;
    Vec2 offset{};    // reference pixels
    float scale = 1;  // about the centre of the object's rect
};

}  // namespace vorna
