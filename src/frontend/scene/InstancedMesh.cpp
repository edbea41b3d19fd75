/*
 * Uploads a mesh once, then draws many copies of it with one instanced call. The constructor
 * records the whole attribute layout in a vertex array: locations 0 to 2 step through the mesh's
 * vertices, 3 to 8 through the per-copy data. draw() refills only the instance buffer and relies
 * on that recorded layout.
 */
#include "frontend/scene/InstancedMesh.h"

#include <cstddef>

namespace kv {

namespace {
// GL takes a byte offset into the bound buffer in the form of a pointer.
const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
} // namespace

InstancedMesh::InstancedMesh(const MeshData& data)
    : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so it must be bound while the index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto istride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A 4 x 4 matrix takes four attribute locations, one per column: column 2 goes to location 5
    // and starts 32 bytes into the model.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, istride,
                              offset(offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per copy instead of once per vertex.
        glVertexAttribDivisor(3 + c, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, istride, offset(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, istride,
                          offset(offsetof(MeshInstance, uvTransform)));
    glVertexAttribDivisor(8, 1);
    // Unbound so that later buffer or attribute calls cannot alter this layout.
    glBindVertexArray(0);
}

InstancedMesh::~InstancedMesh() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void InstancedMesh::draw(const std::vector<MeshInstance>& instances) {
    if (instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    // The buffer only grows: draws of 10, 4 and 12 copies allocate, overwrite the first 4, then
    // allocate again. Its name stays the same, so the recorded attributes remain valid.
    if (instances.size() > capacity_) {
        glBufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_STREAM_DRAW);
        capacity_ = instances.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    }
    glBindVertexArray(vao_);
    // The index type has to match the 16-bit indices of MeshData.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

} // namespace kv
