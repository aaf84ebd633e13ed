/*
 * Builds integers by shifting, so the host's byte order does not matter.
 */
#include "game/save/NrbfWriter.h"

namespace vorna {

void NrbfWriter::I32(std::int32_t v) {
    auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(char((u >> (8 * i)) & 0xFF));
}

void NrbfWriter::U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(char((v >> (8 * i)) & 0xFF));
}

void NrbfWriter::Text(std::string_view utf8) {
    std::uint32_t n = std::uint32_t(utf8.size());
    // Runs at least once, so empty text still writes a 0 length byte; 300 becomes AC 02.
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        U8(b);
    } while (n);
    bytes.append(utf8);
}

}  // namespace vorna
