/*
 * Gathers triangles on the CPU and turns them into one vertex upload followed by one draw per run
 * of equal texture. A pass goes begin, then setTexture with vertex or rect in any mix, then flush.
 * Triangles are drawn in the order they were added, so later ones blend over earlier ones.
 */
#include "frontend/ui/UiBatch.h"

#include <cstddef>

namespace kv {

namespace {
// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D u_texture;
void main() { fragColor = texture(u_texture, v_uv) * v_color; }
)";
} // namespace

UiBatch::UiBatch()
    : program_(GlProgram::build("Interface", kVertex, kFragment)),
      stream_(sizeof(Vertex),
              {{0, 2, 0}, {1, 2, offsetof(Vertex, u)}, {2, 4, offsetof(Vertex, r)}}) {}

void UiBatch::begin(int width, int height) {
    if (!program_)
        return;
    program_->use();
    glUniform2f(program_->uniform("u_screen"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(program_->uniform("u_texture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes GL_ONE as its source factor so an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, not 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiBatch::setTexture(GLuint texture) {
    // The run must end before texture_ changes, because endRun stamps it with the current value.
    if (texture != texture_)
        endRun();
    texture_ = texture;
}

void UiBatch::endRun() {
    if (vertices_.size() > runStart_)
        runs_.push_back({texture_, runStart_, vertices_.size() - runStart_});
    runStart_ = vertices_.size();
}

void UiBatch::vertex(Vector2 p, Vector2 uv, Color c) {
    vertices_.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

void UiBatch::rect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c) {
    const Vector2 p[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 t[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i : {0, 1, 2, 0, 2, 3})
        vertex(p[i], t[i], c);
}

void UiBatch::flush() {
    endRun();
    if (!runs_.empty() && program_) {
        program_->use();
        glActiveTexture(GL_TEXTURE0);
        stream_.upload(vertices_.data(), vertices_.size());
        for (const Run& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            stream_.drawRange(run.first, run.count);
        }
    }
    // Cleared even when the program is missing, or the vertices would pile up frame after frame.
    vertices_.clear();
    runs_.clear();
    runStart_ = 0;
}

} // namespace kv
