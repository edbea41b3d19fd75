/*
 * Turns a vertex and a fragment source into a linked GL program and remembers its uniform
 * locations. build() compiles both stages, links them and hands over an owning object; on a
 * failure it logs the driver's message, deletes what it had created and returns null. The object
 * deletes its program when destroyed, so the GL context must still be current then.
 */
#include "frontend/gl/GlProgram.h"

#include "platform/core/Log.h"

#include <vector>

namespace kv {

namespace {
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(const std::string& name, GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed along because a string_view need not end in a zero.
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::error("[Frontend] Shader '" + name + "' (" +
                   (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage) does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

std::unique_ptr<GlProgram> GlProgram::build(std::string name, std::string_view vertexSource,
                                            std::string_view fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    // Skipped when the vertex stage failed, so only that first error is logged.
    GLuint fs = vs ? compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion here; they go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::error("[Frontend] Shader '" + name + "' does not link: " + infoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(std::move(name), program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::use() const {
    glUseProgram(id_);
}

GLint GlProgram::uniform(std::string_view uniformName) const {
    auto it = locations_.find(uniformName);
    // A result of -1 is kept as well, so an absent name is asked of the driver once.
    if (it == locations_.end()) {
        std::string key(uniformName);
        it = locations_.emplace(key, glGetUniformLocation(id_, key.c_str())).first;
    }
    return it->second;
}

} // namespace kv
