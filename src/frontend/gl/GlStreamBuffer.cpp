/*
 * Keeps a vertex layout and a growing buffer that is refilled from the start on each upload. The
 * constructor records the layout in the vertex array, upload() fills the buffer, and drawRange()
 * needs only the vertex array bound.
 */
#include "frontend/gl/GlStreamBuffer.h"

namespace kv {

GlStreamBuffer::GlStreamBuffer(std::size_t stride, std::initializer_list<Attribute> attributes)
    : stride_(stride) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // Records the buffer bound at this moment, so the buffer must be bound before this; the
        // offset is in bytes.
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GlStreamBuffer::drawTriangles(const void* vertices, std::size_t count) {
    if (count == 0)
        return;
    upload(vertices, count);
    drawRange(0, count);
}

void GlStreamBuffer::upload(const void* vertices, std::size_t count) {
    if (count == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(count * stride_);
    // Storage only grows: after 300 vertices, an upload of 100 overwrites the first 100 and leaves
    // 200 old ones behind, so ranges must stay within the latest upload.
    if (count > capacity_) {
        glBufferData(GL_ARRAY_BUFFER, bytes, vertices, GL_STREAM_DRAW);
        capacity_ = count;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices);
    }
}

void GlStreamBuffer::drawRange(std::size_t first, std::size_t count) {
    if (count == 0)
        return;
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

} // namespace kv
