/*
 * Retraces the encoder's intervals: code_ is the coded value's offset in the current one. Bit
 * compares it with the same bound, keeps the part it falls in and moves the probability as the
 * encoder did.
 */
#include "app/RangeDecoder.h"

namespace vorna {

RangeDecoder::RangeDecoder(std::string_view bytes) : in_(bytes) {
    for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | Next();
}

bool RangeDecoder::Bit(Prob& p) {
    constexpr int kBits = RangeEncoder::kProbBits, kMove = RangeEncoder::kMoveBits;
    const std::uint32_t bound = (range_ >> kBits) * p;
    bool bit;
    if (code_ < bound) {
        range_ = bound;
        p = Prob(p + (((1u << kBits) - p) >> kMove));
        bit = false;
    } else {
        code_ -= bound;
        range_ -= bound;
        p = Prob(p - (p >> kMove));
        bit = true;
    }
    while (range_ < (1u << 24)) {
        range_ <<= 8;
        code_ = (code_ << 8) | Next();
    }
    return bit;
}

}  // namespace vorna
