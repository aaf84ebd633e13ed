#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldEvent.h"
#include "engine/WorldObject.h"
#include "engine/WorldSlot.h"

namespace vorna {

class GameObject;

// The game's link to the device's ad service: asks for rewarded videos by purpose and grants the
// reward when the service reports a completed one; forwards the back key that no screen took and
// a quit request, and shows or hides one cross-promotion element.
class AndroidAdBridge : public Behaviour {
public:
    static inline WorldSlot<AndroidAdBridge*> Instance;
    /// Purpose of the next video: 1 double experience, 2 revive, 3 skills.
    static inline WorldSlot<std::int32_t> ShiPin_Id{0};
    /// The name of the object that receives the service's messages.
    static constexpr const char* kObjectName = "AndroidAdBridge";

    /// Raised after a reward was granted, with its purpose (1, 2 or 3).
    static inline WorldEvent<int> Rewarded;

    /// The cross-promotion element.
    Ref<GameObject> Obj;
    /// 0 hides Obj, 1 shows it.
    std::int32_t HuiTuiID = 0;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Asks the service for a video of purpose ShiPin_Id (log line "观看视频" + id).
    void ShiPinShow();
    void Quit();
    void SetHuTui();
    void SetMore();

    /// The service's answers. "1" doubles the run's experience, "2" revives, "3" rebuilds the
    /// skill buttons; any other argument does nothing.
    void VideoHandleAds(const std::string& str);
    /// "0" hides the cross-promotion element, "1" shows it.
    void VideoHandleAds1(const std::string& str);

    /// Delivers a message of the service to the bridge of the running scene, as the device
    /// does by object name; false when there is no bridge or the method is unknown.
    static bool SendMessage(const std::string& method, const std::string& argument);

    /// The skill-upgrade screen's rebuild of its skill buttons; that screen sets it while it is
    /// loaded and clears it when it goes. Empty: a skills reward has no target and is dropped.
    static inline WorldObject<std::function<void()>> skillsReward;

private:
    bool destroyed_ = false;
};

}  // namespace vorna
