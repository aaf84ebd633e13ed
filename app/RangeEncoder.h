#pragma once
#include <cstdint>
#include <string>

namespace vorna {

// A binary range coder's writing half: each yes/no is coded against an adaptive probability, so
// a frequent answer costs a small part of a bit. Integer arithmetic only, so every device writes
// the same bytes for the same answers; RangeDecoder reads them back.
class RangeEncoder {
public:
    static constexpr int kProbBits = 15;
    static constexpr int kMoveBits = 4;  // how fast a probability follows what it sees
    using Prob = std::uint16_t;          // the chance of a 0, out of 1 << kProbBits
    static constexpr Prob kEven = 1u << (kProbBits - 1);

    /// Codes `bit` against `p` and moves `p` towards it.
    void Bit(Prob& p, bool bit);
    /// The bytes so far (nothing pending is lost): the first byte, always 0, is left out, and
    /// trailing zero bytes too, which the decoder reads past the end.
    std::string Finish() const;
    /// Bytes written so far, a lower bound of what Finish gives.
    std::size_t Written() const { return out_.size(); }

private:
    void ShiftLow();

    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    std::uint64_t cacheSize_ = 1;  // the cached byte and the 0xFF bytes behind it, waiting for a carry
    std::string out_;
};

}  // namespace vorna
