/*
 * Turns GLSL source text into a linked program and drains GL's error queue. Both shaders are
 * compiled before the link; a failure at any stage deletes the objects made so far, puts the
 * driver's log into the error text and yields 0, which GL does not use as a program name.
 */
#include "platform/GlShader.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <vector>

namespace vorna {
namespace {

GLuint Compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the terminating null. With no log the buffer still holds one
        // zero byte, so reading it as a C string works.
        std::vector<char> log(std::size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned GlShader::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps a deleted shader alive while it is attached, so the program now owns both and frees
    // them with itself.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

std::string GlShader::TakeError() {
    GLenum e = glGetError();
    std::string first;
    while (e != GL_NO_ERROR) {
        if (first.empty()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "GL error 0x%04x", unsigned(e));
            first = buf;
        }
        e = glGetError();
    }
    return first;
}

}  // namespace vorna
