// A message of a device service posted from another thread during a run reaches the game's bridge
// on the main thread at the start of the next frame, once.
#include <gtest/gtest.h>

#include "support/TestDir.h"

#include <filesystem>
#include <thread>

#include "app/Runner.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/ServiceInbox.h"

namespace vorna {
namespace {

TEST(ServiceMessageRun, AMessageFromAnotherThreadArrivesAtTheNextFrameOnTheMainThread) {
    Log::SetEcho(false);
    const std::filesystem::path dir = TestDir("ServiceMessageRun");
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.frames = 20;
    o.hashEvery = 1;
    o.dataDir = dir.string();
    int granted = 0;
    long long grantedFrame = -1;
    std::thread::id grantedOn;
    long long postedAfter = -1;
    const int status = Runner::Run(o, [&](long long frame, std::uint64_t, std::uint64_t) {
        if (frame != 5) return;
        // The run's own world hears the reward.
        AndroidAdBridge::skillsReward = [&] {
            ++granted;
            grantedFrame = (long long)Time::frameCount();
            grantedOn = std::this_thread::get_id();
        };
        std::thread([] { ServiceInbox::Post(AndroidAdBridge::kObjectName, "VideoHandleAds", "3"); }).join();
        postedAfter = (long long)Time::frameCount();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(grantedOn, std::this_thread::get_id());
    EXPECT_EQ(grantedFrame, postedAfter) << "delivered before the step of the frame after the post";
}

}  // namespace
}  // namespace vorna
