#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <initializer_list>

namespace kv {

// A vertex array with one buffer that is refilled and drawn as triangles each time: the
// shared part of the batches that gather vertices during a frame.
class GlStreamBuffer {
public:
    struct Attribute {
        GLuint location;
        GLint components; // floats
        std::size_t offset;
    };

    GlStreamBuffer(std::size_t stride, std::initializer_list<Attribute> attributes);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Uploads `count` vertices of the stride given at construction and draws them.
    void drawTriangles(const void* vertices, std::size_t count);
    // Or in two parts: the vertices once, then draws of ranges of them.
    void upload(const void* vertices, std::size_t count);
    void drawRange(std::size_t first, std::size_t count);

private:
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::size_t stride_;
    std::size_t capacity_ = 0; // vertices the buffer holds
};

} // namespace kv
