#include "frontend/scene/ColorBatch.h"

#include <cstddef>

namespace kv {

ColorBatch::ColorBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

ColorBatch::~ColorBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void ColorBatch::push(Vector3 p, Color c) {
    vertices_.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}});
}

void ColorBatch::triangle(Vector3 a, Vector3 b, Vector3 c, Color ca, Color cb, Color cc) {
    push(a, ca);
    push(b, cb);
    push(c, cc);
}

void ColorBatch::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc,
                      Color cd) {
    triangle(a, b, c, ca, cb, cc);
    triangle(a, c, d, ca, cc, cd);
}

void ColorBatch::flush() {
    if (vertices_.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    if (vertices_.size() > capacity_) {
        glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_STREAM_DRAW);
        capacity_ = vertices_.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    }
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

} // namespace kv
