#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/World.h"

namespace {

// Each test runs in a fresh world of its own: a clock at zero, no input, the streams at their
// first seeds, no single instances, flags or handlers left by an earlier test.
class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        world_ = std::make_unique<vorna::World>();
        in_.emplace(*world_);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        in_.reset();
        world_.reset();
    }
    std::unique_ptr<vorna::World> world_;
    std::optional<vorna::World::Scope> in_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vorna::Log::SetEcho(false);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    return RUN_ALL_TESTS();
}
