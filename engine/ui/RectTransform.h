#pragma once
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace vorna {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// Layout of a UI element relative to its parent's rect. Coordinates run from the top-left:
// anchor (0,0) is the parent's top-left corner, (1,1) its bottom-right; `anchoredPosition` and
// `sizeDelta` are in canvas units (reference pixels) and grow right and down.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    /// Stretches over the whole parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    /// The rect on screen in pixels, through the parents up to the canvas.
    Rect ScreenRect() const;
};

}  // namespace vorna
