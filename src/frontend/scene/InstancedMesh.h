#pragma once

#include "frontend/scene/MeshData.h"

#include <GLES3/gl3.h>

#include <vector>

namespace kv {

// Per-copy data of an instanced draw.
struct MeshInstance {
    float model[16];      // column-major local-to-world
    float color[4];       // material colour
    float uvTransform[4]; // texture scale (xy) and offset (zw)
};

// One primitive kind on the GPU, drawn as many copies in one call.
class InstancedMesh {
public:
    explicit InstancedMesh(const MeshData& data);
    ~InstancedMesh();
    InstancedMesh(const InstancedMesh&) = delete;
    InstancedMesh& operator=(const InstancedMesh&) = delete;

    void draw(const std::vector<MeshInstance>& instances);

private:
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint instances_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t capacity_ = 0; // instances the instance buffer holds
};

} // namespace kv
