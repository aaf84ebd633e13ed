#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorna {

// Appends the little-endian pieces of a binary object stream to a byte string.
class NrbfWriter {
public:
    std::string bytes;

    void U8(std::uint8_t v) { bytes.push_back(char(v)); }
    void I32(std::int32_t v);
    void U64(std::uint64_t v);
    /// A length-prefixed string: the UTF-8 length as a 7-bit variable-length integer, then the bytes.
    void Text(std::string_view utf8);
    void Raw(std::string_view raw) { bytes.append(raw); }
};

}  // namespace vorna
