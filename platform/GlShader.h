#pragma once
#include <string>

namespace vorna {

// Small helpers over GL program objects.
class GlShader {
public:
    /// Compiles and links a GLES 3.0 program; 0 with `error` set on failure.
    static unsigned Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    /// The first GL error since the last call, as text, or empty.
    static std::string TakeError();
};

}  // namespace vorna
