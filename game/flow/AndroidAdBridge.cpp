#include "game/flow/AndroidAdBridge.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/TraceLog.h"
#include "game/flow/AdService.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace vorna {

void AndroidAdBridge::Awake() {
    if (Instance && Instance != this) {
        // One bridge per process: a later copy removes itself.
        destroyed_ = true;
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void AndroidAdBridge::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AndroidAdBridge::Update() {
    if (destroyed_) return;
    if (GameObject* promo = Obj.Get()) {
        if (HuiTuiID == 0 && promo->activeSelf())
            promo->SetActive(false);
        else if (HuiTuiID == 1 && !promo->activeSelf())
            promo->SetActive(true);
    }
    AdService::Current().Tick(Time::unscaledDeltaTime());
}

void AndroidAdBridge::LateUpdate() {
    // After every Update, so that a back key a screen took (closing a dialog) is not also sent.
    if (!destroyed_ && Input::GetKeyDown(Key::Back)) AdService::Current().Call("OutGame", {0});
}

void AndroidAdBridge::ShiPinShow() {
    Log::Info("观看视频" + std::to_string(ShiPin_Id));
    if (TraceLog::Enabled()) TraceLog::Emit("video", {{"id", ShiPin_Id.Get()}});
    AdService::Current().Call("ShowVideoAD", {ShiPin_Id});
}

void AndroidAdBridge::Quit() {
    AdService::Current().Call("OutGame", {1});
}

void AndroidAdBridge::SetHuTui() {
    AdService::Current().Call("SetHuiTuiID", {});
}

void AndroidAdBridge::SetMore() {
    AdService::Current().Call("SetHuiTui", {});
}

void AndroidAdBridge::VideoHandleAds(const std::string& str) {
    // The reward follows the id that comes back; a target that is not loaded drops it.
    if (TraceLog::Enabled()) {
        // The id as a number, as the video line writes it; an argument that is no number stays text.
        int id = 0;
        const auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), id);
        if (ec == std::errc{} && end == str.data() + str.size())
            TraceLog::Emit("reward", {{"id", id}});
        else
            TraceLog::Emit("reward", {{"id", nullptr}, {"argument", str}});
    }
    int granted = 0;
    if (str == "1") {
        if (PlayerController* player = PlayerController::ins) {
            player->SetXpShuangPei();
            granted = 1;
        }
    } else if (str == "2") {
        if (GameManager* manager = GameManager::Instance) {
            manager->ContinueGame();
            granted = 2;
        }
    } else if (str == "3") {
        if (skillsReward) {
            skillsReward();
            granted = 3;
        }
    }
    if (granted && Rewarded.HasSubscribers()) Rewarded.Raise(granted);
}

void AndroidAdBridge::VideoHandleAds1(const std::string& str) {
    if (str == "0")
        HuiTuiID = 0;
    else if (str == "1")
        HuiTuiID = 1;
}

bool AndroidAdBridge::SendMessage(const std::string& method, const std::string& argument) {
    AndroidAdBridge* bridge = Instance;
    if (!bridge) return false;
    if (method == "VideoHandleAds")
        bridge->VideoHandleAds(argument);
    else if (method == "VideoHandleAds1")
        bridge->VideoHandleAds1(argument);
    else
        return false;
    return true;
}

}  // namespace vorna
