#pragma once
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace vorna {

// The root of a UI tree, covering the screen. Sizes under it are in reference pixels, scaled to
// the screen by blending the width and height ratios (`matchWidthOrHeight` 0 = width, 1 = height).
class Canvas : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    /// Screen pixels per reference pixel for the current screen size.
    float ScaleFactor() const;
    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace vorna
