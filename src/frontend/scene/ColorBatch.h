#pragma once

#include "frontend/gl/GlStreamBuffer.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace kv {

// Unlit coloured triangles gathered during a frame and drawn in one call (lines, particles).
class ColorBatch {
public:
    ColorBatch();
    ColorBatch(const ColorBatch&) = delete;
    ColorBatch& operator=(const ColorBatch&) = delete;

    void triangle(Vector3 a, Vector3 b, Vector3 c, Color ca, Color cb, Color cc);
    // a-b-c-d around the edge.
    void quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc, Color cd);
    bool empty() const { return vertices_.empty(); }
    // Draws what was gathered and starts over.
    void flush();

private:
    struct Vertex {
        float position[3];
        float color[4];
    };
    void push(Vector3 p, Color c);

    GlStreamBuffer stream_;
    std::vector<Vertex> vertices_;
};

} // namespace kv
