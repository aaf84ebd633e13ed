#pragma once
#include <array>
#include <cstdint>

#include "game/core/SquareState.h"

namespace vorna {

// The record of one generated row: the row counter when it was started (one less than the row
// its objects stand on) and what each lane got.
struct SquareRow {
    std::int32_t rowIndex = 0;
    std::array<SquareState, 3> Squares{SquareState::Non, SquareState::Non, SquareState::Non};

    /// Lanes holding the given content.
    int CountOf(SquareState s) const {
        int n = 0;
        for (SquareState q : Squares) n += q == s ? 1 : 0;
        return n;
    }
};

}  // namespace vorna
