#pragma once
// Older names of the shipped scene's fixture, for suites not moved onto ShippedSceneFixture yet:
// the scene is built by the test itself.
#include "support/ShippedSceneFixture.h"

namespace vorna {

class MainSceneFixture : public ShippedSceneFixture {
protected:
    MainSceneFixture() : ShippedSceneFixture(false) {}
};
using ShippedMainSceneFixture = MainSceneFixture;

}  // namespace vorna
