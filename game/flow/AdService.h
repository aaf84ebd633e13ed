#pragma once
#include <string>
#include <vector>

namespace vorna {

// The device's ad service. The game calls methods of it by name with integer arguments
// ("ShowVideoAD", "OutGame", "SetHuiTuiID", "SetHuiTui"); it answers with a method name and one
// text argument ("VideoHandleAds", "VideoHandleAds1") delivered to the ad bridge's object.
class AdService {
public:
    virtual ~AdService() = default;
    /// Calls a method of the service (on a phone: a method of the Android activity).
    virtual void Call(const std::string& method, const std::vector<int>& args) = 0;
    /// Lets a service that plays its videos in this process advance; `realSeconds` is unscaled.
    virtual void Tick(float /*realSeconds*/) {}

    /// The service in use: the simulated one unless the front end installed another.
    static AdService& Current();
    /// Installs a service (nullptr: back to the simulated one). The caller keeps ownership.
    static void Install(AdService* service);
};

}  // namespace vorna
