/*
 * Chooses the portrait or wide reference size from the screen's aspect, derives the scale from it,
 * and registers the canvas with the scene's UI.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/UIEventSystem.h"

namespace vorna {

bool Canvas::Wide() const {
    return Input::screenWidth() >= kWideAspect * Input::screenHeight() && wideResolution.x > 0 &&
           wideResolution.y > 0;
}

float Canvas::ScaleFactor() const {
    const Vec2 r = Wide() ? wideResolution : referenceResolution;
    if (r.x <= 0 || r.y <= 0) return 1;
    // A 1080 by 2400 screen over 720 by 1280 gives min(1.5, 1.875) = 1.5.
    return std::min(Input::screenWidth() / r.x, Input::screenHeight() / r.y);
}

void Canvas::OnAttach() {
    scene().ui().AddCanvas(this);
}
void Canvas::OnDetach() {
    scene().ui().RemoveCanvas(this);
}

}  // namespace vorna
