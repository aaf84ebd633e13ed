#pragma once
#include <cstdint>
#include <string_view>

#include "app/RangeEncoder.h"

namespace vorna {

// Reads back what a RangeEncoder wrote, answer by answer, with the same probabilities moved the
// same way. Past the end of its bytes it reads zeros, as the encoder leaves them out.
class RangeDecoder {
public:
    using Prob = RangeEncoder::Prob;
    explicit RangeDecoder(std::string_view bytes);
    bool Bit(Prob& p);

private:
    std::uint8_t Next() { return at_ < in_.size() ? std::uint8_t(in_[at_++]) : 0; }

    std::string_view in_;
    std::size_t at_ = 0;
    std::uint32_t code_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
};

}  // namespace vorna
