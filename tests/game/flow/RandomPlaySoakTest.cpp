// The shipped main scene played for minutes by a careless random player; the soak's invariants
// hold after every frame, and a seed plays the same session every time.
#include "support/RandomPlayFixture.h"

namespace vorna {
namespace {

using RandomPlaySoak = RandomPlayFixture;

TEST_F(RandomPlaySoak, CarelessPlayKeepsTheGameSound) {
    const long long frames = EnvNumber("VORNA_SOAK_FRAMES", 3 * 60 * 60);
    for (std::uint64_t s : Seeds({1, 2, 3, 4, 5, 6})) {
        const Session session = Play(s, frames);
        EXPECT_EQ(session.failure, "");
        Report(s, session);
    }
}

// The same seed plays the same session: the random player reads only what the game shows.
TEST_F(RandomPlaySoak, TheSameSeedPlaysTheSameSession) {
    const Session first = Play(11, 90 * 60);
    const Session second = Play(11, 90 * 60);
    ASSERT_EQ(first.failure, "");
    ASSERT_EQ(second.failure, "");
    for (std::size_t i = 0; i < std::min(first.hashes.size(), second.hashes.size()); ++i)
        ASSERT_EQ(first.hashes[i], second.hashes[i]) << "second " << i;
    EXPECT_EQ(first.hashes.size(), second.hashes.size());
}

}  // namespace
}  // namespace vorna
