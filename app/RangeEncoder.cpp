/*
 * Narrows an interval, low_ and range_, with each bit and writes its leading bytes once they are
 * settled: a 0 takes the lower part, a 1 the upper.
 */
#include "app/RangeEncoder.h"

#include "engine/Assert.h"

namespace vorna {

void RangeEncoder::Bit(Prob& p, bool bit) {
    const std::uint32_t bound = (range_ >> kProbBits) * p;
    if (!bit) {
        range_ = bound;
        // From even, 16384 of 32768, a 0 adds 16384 >> 4 = 1024. The rounding keeps p from
        // reaching either end.
        p = Prob(p + (((1u << kProbBits) - p) >> kMoveBits));
    } else {
        low_ += bound;
        range_ -= bound;
        p = Prob(p - (p >> kMoveBits));
    }
    while (range_ < (1u << 24)) {
        range_ <<= 8;
        ShiftLow();
    }
}

void RangeEncoder::ShiftLow() {
    // A top byte of 0xFF could still turn to 0 by a carry, so it is only counted until that is
    // decided.
    if (std::uint32_t(low_) < 0xFF000000u || (low_ >> 32) != 0) {
        const auto carry = std::uint8_t(low_ >> 32);
        std::uint8_t byte = cache_;
        do {
            out_.push_back(char(std::uint8_t(byte + carry)));
            byte = 0xFF;
        } while (--cacheSize_ != 0);
        cache_ = std::uint8_t(low_ >> 24);
    }
    ++cacheSize_;
    low_ = (low_ & 0x00FFFFFFu) << 8;
}

std::string RangeEncoder::Finish() const {
    RangeEncoder done = *this;
    for (int i = 0; i < 5; ++i) done.ShiftLow();
    // The coded value lies below 1, so its first byte is 0 and no carry ever reaches it.
    VORNA_ASSERT(!done.out_.empty() && done.out_.front() == 0, "a carry past the coded value's first byte");
    std::string bytes = done.out_.substr(1);
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    return bytes;
}

}  // namespace vorna
