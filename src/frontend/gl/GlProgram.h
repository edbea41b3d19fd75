#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
class GlProgram {
public:
    // Null, with an error naming `name`, the stage and the compiler's log, when a stage does
    // not compile or the program does not link.
    static std::unique_ptr<GlProgram> build(std::string name, std::string_view vertexSource,
                                            std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    const std::string& name() const { return name_; }
    GLuint id() const { return id_; }
    void use() const;
    // -1 when the program has no active uniform by that name.
    GLint uniform(std::string_view uniformName) const;

private:
    GlProgram(std::string name, GLuint id) : name_(std::move(name)), id_(id) {}

    std::string name_;
    GLuint id_;
    mutable std::map<std::string, GLint, std::less<>> locations_;
};

} // namespace kv
