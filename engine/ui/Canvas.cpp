#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/UIEventSystem.h"

namespace vorna {

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float lw = std::log2(Input::screenWidth() / referenceResolution.x);
    float lh = std::log2(Input::screenHeight() / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

void Canvas::OnAttach() { scene().ui().AddCanvas(this); }
void Canvas::OnDetach() { scene().ui().RemoveCanvas(this); }

}  // namespace vorna
