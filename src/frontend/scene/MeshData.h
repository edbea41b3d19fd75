#pragma once

#include "platform/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace kv {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Triangles of one primitive kind, in the sizes Mesh documents; the coarse detail has half the
// rings and segments of the round kinds (for parts seen small).
struct MeshData {
    enum class Detail { Full, Coarse };
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    static MeshData build(PrimitiveKind kind, Detail detail = Detail::Full);
};

} // namespace kv
