#include "game/world/CollectObjectController.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace vorna {

void CollectObjectController::LoadFunction() {
    BuffPanel = scene().FindWithTag("BuffPanel");
    StartRoutine(SpinRoutine());
}

void CollectObjectController::OnEnable() {
    FixedObjectController::OnEnable();
    // The first spin starts with LoadFunction; a reused copy spins again.
    if (HasStarted()) StartRoutine(SpinRoutine());
}

Routine CollectObjectController::SpinRoutine() {
    for (;;) {
        transform().Rotate({0, float(speedRotate) * Time::deltaTime(), 0});
        co_await Wait::Frame();
    }
}

}  // namespace vorna
