#pragma once

namespace kv {

// The scene's shader family: lit, textured, fogged instances of meshes, and unlit coloured
// triangles (lines, particles) that share the fog.
struct SceneShaders {
    static const char* litVertex();
    static const char* litFragment();
    static const char* colorVertex();
    static const char* colorFragment();
};

} // namespace kv
