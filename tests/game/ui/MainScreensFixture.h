#pragma once
// The older name of the shipped scene's fixture, built when the test begins.
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/AdService.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/SimulatedAdService.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {

using MainScreensFixture = ShippedSceneFixture;

}  // namespace vorna
