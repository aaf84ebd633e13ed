#pragma once
#include "engine/Component.h"
#include "engine/WorldSlot.h"

namespace vorna {

// The switch of the premium features (the share panel at game over and the watch-for-coins
// offer). The screens build one, switched on.
class PremiumFeatures : public Component {
public:
    bool enabled = true;

    void OnAttach() override;
    void OnDetach() override;
    /// True when the running scene has the component and its switch is on.
    static bool IsPremiumFeaturesEnabled();

private:
    static inline WorldSlot<PremiumFeatures*> instance_;
};

}  // namespace vorna
