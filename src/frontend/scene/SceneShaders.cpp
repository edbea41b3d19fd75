/*
 * Holds the GLSL ES 3.00 sources for two programs, one for lit textured instances and one for
 * plain coloured triangles. Each fragment source is joined from a head, a common fog function and
 * a main, in that order, because the version line has to come first and a function has to be
 * declared before its use. The vertex stages pass the world position on, since fog is worked out
 * per pixel from it.
 */
#include "frontend/scene/SceneShaders.h"

#include <string>

namespace kv {

namespace {
// Locations 3 to 6 carry the four columns of the instance's matrix, and the buffers have to match
// these numbers. The texture transform scales before it shifts: u = 0.5 with scale 4 and offset
// 0.25 gives 2.25.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_color;
layout(location = 8) in vec4 a_uvTransform; // scale in xy, offset in zw
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    // Inverse transpose: boxes are scaled unevenly all the time.
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv * a_uvTransform.xy + a_uvTransform.zw;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// Has no version line because it is pasted between a head and a main. With a range of 35 to 100, a
// point 67.5 away is mixed half and half; the max() avoids a division by zero when start and end
// meet.
constexpr const char* kFog = R"(
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange; // start, end (unit: world units)
vec3 fogged(vec3 color, vec3 world) {
    float f = clamp((distance(world, u_cameraPosition) - u_fogRange.x) /
                    max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
    return mix(color, u_fogColor, f);
}
)";

// The text starts right after the opening bracket, as nothing but blanks and comments may precede
// the version line. Fragment shaders in ES have no default float precision, so one is set before
// the fog code.
constexpr const char* kLitFragmentHead = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D u_texture;
uniform vec3 u_lightDirection; // the way the light travels
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
)";

// The normal is made unit length again, since the matrix and the interpolation both change it.
// Faces turned away from the light get only the ambient part, and fog leaves alpha alone.
constexpr const char* kLitFragmentMain = R"(
void main() {
    vec4 base = texture(u_texture, v_uv) * v_color;
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse);
    fragColor = vec4(fogged(lit, v_world), base.a);
}
)";

// Positions arrive in world space already, so there is no model matrix.
constexpr const char* kColorVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec4 v_color;
void main() {
    v_world = a_position;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

constexpr const char* kColorFragmentHead = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec4 v_color;
out vec4 fragColor;
)";

constexpr const char* kColorFragmentMain = R"(
void main() { fragColor = vec4(fogged(v_color.rgb, v_world), v_color.a); }
)";

} // namespace

const char* SceneShaders::litVertex() {
    return kLitVertex;
}

const char* SceneShaders::litFragment() {
    // Static, so the joined text is built once and the returned pointer stays valid after the
    // call.
    static const std::string source = std::string(kLitFragmentHead) + kFog + kLitFragmentMain;
    return source.c_str();
}

const char* SceneShaders::colorVertex() {
    return kColorVertex;
}

const char* SceneShaders::colorFragment() {
    // Kept static for the same reason as in litFragment().
    static const std::string source = std::string(kColorFragmentHead) + kFog + kColorFragmentMain;
    return source.c_str();
}

} // namespace kv
