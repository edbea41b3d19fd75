/*
 * Gathers coloured triangles as plain vertices in memory and passes them to a stream buffer in one
 * draw at flush().
 */
#include "frontend/scene/ColorBatch.h"

#include <cstddef>

namespace kv {

ColorBatch::ColorBatch()
    : stream_(sizeof(Vertex),
              {{0, 3, offsetof(Vertex, position)}, {1, 4, offsetof(Vertex, color)}}) {}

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
    // Split along the a-c diagonal; without indices, those two corners are stored twice.
    triangle(a, b, c, ca, cb, cc);
    triangle(a, c, d, ca, cc, cd);
}

void ColorBatch::flush() {
    stream_.drawTriangles(vertices_.data(), vertices_.size());
    // Clearing keeps the vector's memory for the next batch.
    vertices_.clear();
}

} // namespace kv
