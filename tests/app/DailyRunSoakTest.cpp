// The random player's sessions with the window's daily run in the loop, as the desktop front end
// steps it: DAILY on the start screen plays the day's run (a day for each seed, so each its own
// character and skills) on its blank profile, its results are sealed, and everything else a careless player
// does meets it (revive videos, the replay of how the run ended, the double-experience video, the upgrade
// screen, main menu and play again).
#include <memory>

#include "app/DailyWindow.h"
#include "engine/DeviceClock.h"
#include "support/RandomPlayFixture.h"

namespace vorna {
namespace {

class DailyRunSoak : public RandomPlayFixture {
protected:
    // The window's daily run around each frame, on a day of its own: each day has its own
    // character and skills.
    class WithDaily final : public FrameHooks {
    public:
        explicit WithDaily(std::uint64_t day) : day_(day) {}
        void Begin(Scene& scene) override {
            // 2026-12-24 05:00 UTC and the days after it.
            clock_.nowUnixMillis = 1'798'070'400'000LL + 5 * 3'600'000 + std::int64_t(day_) * 86'400'000LL;
            clockFound_ = DeviceClock::Set(&clock_);
            daily_ = std::make_unique<DailyWindow>(scene);
        }
        void Before(float& dt, InputFrame& pending) override { daily_->BeforeFrame(dt, pending); }
        void After() override { daily_->AfterFrame(); }
        std::string Favourite() const override { return "DailyBtn"; }
        void End() override {
            daily_.reset();
            DeviceClock::Set(clockFound_);
        }

    private:
        std::uint64_t day_;
        FixedDeviceClock clock_;
        const DeviceClock* clockFound_ = nullptr;  // put back when the test ends
        std::unique_ptr<DailyWindow> daily_;
    };
};

TEST_F(DailyRunSoak, CarelessPlayAroundTheDailyRunKeepsTheGameSound) {
    const long long frames = EnvNumber("VORNA_SOAK_FRAMES", 2 * 60 * 60);
    for (std::uint64_t s : Seeds({1, 2, 3})) {
        WithDaily daily(s);
        const Session session = Play(s, frames, &daily);
        EXPECT_EQ(session.failure, "");
        Report(s, session);
    }
}

}  // namespace
}  // namespace vorna
