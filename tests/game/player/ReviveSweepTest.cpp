// A watched revive buys a real second chance: over many seeds of a player who hops left and right
// in turn and watches every revive video at once, no revive is undone before the player can act.
// VORNA_REVIVE_SEEDS="FIRST-LAST" widens the sweep (the default is a few dozen seeds).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

constexpr int kQuickStrike = 15;  // frames: faster than a player can answer

class ReviveSweep : public ShippedSceneFixture {
protected:
    ReviveSweep() : ShippedSceneFixture(false) {}
    struct Tally {
        int revives = 0;
        int struckAgain = 0;
        std::string where;
    };

    // One seed of play, seeded as the game's runner seeds one.
    Tally Play(std::uint64_t s, float seconds) {
        TearDown();
        seed = s;
        SetUp();
        Random::Looks().Seed(s ^ 0x9E3779B97F4A7C15ull);
        scene->LoadSceneNow("Main");
        StepFrames(2);
        GameManager::Instance->StartGame();
        Tally t;
        long long revivedAt = -1000;
        bool offerUp = false;
        int dir = 1;
        for (long long f = 0; f < (long long)(seconds * 60); ++f) {
            GameManager* gm = GameManager::Instance;
            if (!gm) break;
            if (gm->GameState() == GameState::GameOver) gm->RestartGame(0);
            if (gm->GameState() == GameState::Prepare) gm->StartGame();
            const bool offer = gm->GameState() == GameState::Playing && Time::timeScale() == 0.0f;
            if (offer && !offerUp && f - revivedAt <= kQuickStrike) {
                ++t.struckAgain;
                t.where += " frame " + std::to_string(f) + " (" + std::to_string(f - revivedAt) +
                           " after the revive)";
            }
            offerUp = offer;
            if (offer) {
                gm->ContinueGame();  // the video watched to its end
                ++t.revives;
                revivedAt = f;
                offerUp = false;
            } else if (f - revivedAt <= kQuickStrike) {
                // The player has not answered yet: whatever happens now, the revive did not buy it.
            } else if (f % 20 == 0) {
                Input::Pending().AddTouch(0, TouchPhase::Began,
                                          {kScreen.x * (dir > 0 ? 0.75f : 0.25f), kScreen.y * 0.5f});
                dir = -dir;
            } else if (f % 20 == 1) {
                Input::Pending().AddTouch(0, TouchPhase::Ended, {kScreen.x * 0.5f, kScreen.y * 0.5f});
            }
            Step();
        }
        return t;
    }
};

TEST_F(ReviveSweep, NoReviveIsStruckAgainBeforeThePlayerCanAct) {
    std::uint64_t first = 1, last = 60;
    if (const char* range = std::getenv("VORNA_REVIVE_SEEDS"))
        std::sscanf(range, "%llu-%llu", (unsigned long long*)&first, (unsigned long long*)&last);
    int revives = 0;
    for (std::uint64_t s = first; s <= last; ++s) {
        const Tally t = Play(s, 90);
        revives += t.revives;
        EXPECT_EQ(t.struckAgain, 0) << "seed " << s << ":" << t.where;
    }
    std::printf("seeds %llu-%llu: %d revives\n", (unsigned long long)first, (unsigned long long)last,
                revives);
    EXPECT_GT(revives, 0);
}

}  // namespace
}  // namespace vorna
