#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/UIEventSystem.h"

namespace vorna {

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    return std::min(Input::screenWidth() / referenceResolution.x,
                    Input::screenHeight() / referenceResolution.y);
}

void Canvas::OnAttach() {
    scene().ui().AddCanvas(this);
}
void Canvas::OnDetach() {
    scene().ui().RemoveCanvas(this);
}

}  // namespace vorna
