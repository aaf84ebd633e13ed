#pragma once
#include "game/flow/AdService.h"

namespace vorna {

// Asks nothing and answers nothing: stands in for a device's ad service while a run is
// simulated again, whose answers come from the record of the run instead.
class NullAdService final : public AdService {
public:
    void Call(const std::string&, const std::vector<int>&) override {}
};

}  // namespace vorna
