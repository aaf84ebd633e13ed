#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vorna {

// One character's saved progress: its file holds exactly these fields, in this order.
struct PlayerData {
    static constexpr int kBranchCount = 5;

    std::int32_t currentXP = 0;  // experience toward the next level
    std::int32_t level = 0;
    std::int32_t bestDistance = 0;
    std::int32_t bestXP = 0;    // best experience of one run
    std::int32_t bestCoin = 0;  // kept for the file layout; never filled
    std::int32_t bestStreak = 0;
    std::int32_t skillPoint = 0;  // unspent skill points
    // Branch0 .. Branch4: one element per skill of the branch, in branch order:
    // 0 locked, 1 unlocked, 2 unlocked and selected.
    std::array<std::vector<std::int32_t>, kBranchCount> branches;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace vorna
