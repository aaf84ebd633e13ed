/*
 * Answers through a static pointer to the component attached last; with none attached, the
 * features count as off.
 */
#include "game/ui/PremiumFeatures.h"

namespace vorna {

void PremiumFeatures::OnAttach() {
    instance_ = this;
}

void PremiumFeatures::OnDetach() {
    if (instance_ == this) instance_ = nullptr;
}

bool PremiumFeatures::IsPremiumFeaturesEnabled() {
    return instance_ && instance_->enabled;
}

}  // namespace vorna
