#include "game/scenes/StageCamera.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"

namespace vorna {

void StageCamera::Update() {
    const bool isWide = Input::screenWidth() >= Canvas::kWideAspect * Input::screenHeight();
    transform().SetPosition(isWide ? wide : portrait);
}

}  // namespace vorna
