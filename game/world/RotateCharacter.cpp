/*
 * Starts an endless turn only in the scene named "SkillUpgrade"; at 45 degrees per second a full
 * turn takes 8 seconds.
 */
#include "game/world/RotateCharacter.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace vorna {

void RotateCharacter::Start() {
    if (scene().name() == "SkillUpgrade") StartRoutine(Turn());
}

Routine RotateCharacter::Turn() {
    for (;;) {
        transform().Rotate({0, kSpeed * Time::deltaTime(), 0});
        co_await Wait::Frame();
    }
}

}  // namespace vorna
