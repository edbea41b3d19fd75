#pragma once

#include "frontend/gl/GlProgram.h"
#include "frontend/gl/GlStreamBuffer.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <vector>

namespace kv {

// Textured, tinted 2D triangles in screen pixels (origin bottom-left), gathered in runs of one
// texture; flush() sends all of them up at once and draws each run (a software GL would
// otherwise keep a copy of the vertex buffer for every run drawn before it is done).
class UiBatch {
public:
    UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Sets the screen size and the blend state for the draws that follow.
    void begin(int width, int height);
    // Ends the run when the texture changes.
    void setTexture(GLuint texture);
    void vertex(Vector2 position, Vector2 uv, Color color);
    // A quad from its bottom-left and top-right corners.
    void rect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
    void flush();

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Run {
        GLuint texture;
        std::size_t first, count;
    };
    void endRun();
    std::unique_ptr<GlProgram> program_;
    GlStreamBuffer stream_;
    GLuint texture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::size_t runStart_ = 0;
};

} // namespace kv
