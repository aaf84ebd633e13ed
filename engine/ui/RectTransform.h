#pragma once
#include <optional>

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

    /// Where the node stands on a wide (landscape) canvas, when that differs from the fields above.
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    std::optional<Placement> wide;
    /// A wide placement anchored (and pivoted) at `anchor`, at `pos`, of `size` (the node's own
    /// size when left out).
    void SetWide(Vec2 anchor, Vec2 pos, std::optional<Vec2> size = std::nullopt) {
        wide = Placement{anchor, anchor, anchor, pos, size ? *size : sizeDelta};
    }
    /// The same with a pivot of its own (a column's centre hung from the screen's edge).
    void SetWide(Vec2 anchor, Vec2 ownPivot, Vec2 pos, Vec2 size) {
        wide = Placement{anchor, anchor, ownPivot, pos, size};
    }
    /// The position that applies now: the wide one on a wide canvas (code that moves a node
    /// moves this one).
    Vec2& Position();
    /// The size that applies now.
    Vec2& Size();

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
