#include "game/scenes/StageCamera.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"

namespace vorna {

void StageCamera::Update() {
    const float w = Input::screenWidth(), h = Input::screenHeight();
    if (h <= 0 || w < Canvas::kWideAspect * h) {
        transform().SetPosition(portrait);
        return;
    }
    // The model stands off the view's middle by the camera's sideways offset over the half
    // width it sees, which grows with the aspect; the column's middle stands off it by
    // (aspect / 2 - columnCentre) screen heights. Keeping the two in step keeps the model over it.
    constexpr float kReference = 16.0f / 9.0f;
    Vec3 at = wide;
    at.x = wide.x * (w / h - 2 * columnCentre) / (kReference - 2 * columnCentre);
    transform().SetPosition(at);
}

}  // namespace vorna
