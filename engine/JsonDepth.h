#pragma once
#include <string_view>

namespace vorna {

// How deeply a JSON text nests its lists and objects, read without parsing it. The JSON library
// copies, compares and prints values recursively, so text from outside is measured first: a
// file of a million "[" would otherwise overflow the stack.
struct JsonDepth {
    static int Of(std::string_view text) {
        int depth = 0, most = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > most) most = depth;
            } else if ((c == ']' || c == '}') && depth > 0) {
                --depth;
            }
        }
        return most;
    }
};

}  // namespace vorna
