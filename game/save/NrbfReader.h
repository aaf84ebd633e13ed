#pragma once
#include "game/save/NrbfDocument.h"

#include <string>
#include <string_view>

namespace vorna {

// Decodes a binary object stream (the published record grammar) into an NrbfDocument. Records
// are read in stream order; references may point forward and are checked once the end record
// is reached. Every length is bounded by the bytes left, nesting is bounded, and anything the
// grammar does not allow fails with a reason naming the byte offset.
class NrbfReader {
public:
    /// True and `doc` filled, or false and `error` set.
    static bool Read(std::string_view bytes, NrbfDocument& doc, std::string& error);
};

}  // namespace vorna
