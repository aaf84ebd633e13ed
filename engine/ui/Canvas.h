#pragma once
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace vorna {

// The root of a UI tree, covering the screen. Sizes under it are in reference pixels, scaled so
// the whole reference rect fits the screen: a taller or wider screen only adds room along that
// side (for nodes anchored to its edges), never crops what was laid out at the reference size.
class Canvas : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    /// On a screen this much wider than tall the layout is a landscape one of its own: the
    /// reference rect becomes `wideResolution` (three portrait-wide columns side by side, a little
    /// shorter), and nodes with a wide placement stand where it puts them.
    static constexpr float kWideAspect = 1.4f;
    Vec2 wideResolution{2100, 1200};
    int sortingOrder = 0;

    /// Screen pixels per reference pixel for the current screen size.
    float ScaleFactor() const;
    /// The screen is a landscape one: wide placements apply.
    bool Wide() const;
    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace vorna
