#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace kv {

// Draws a mesh with the renderer's materials (part i uses material i, or the last one).
class MeshRenderer : public Renderer {
    KV_COMPONENT(MeshRenderer, Renderer)

public:
    std::shared_ptr<Mesh> mesh;
};

} // namespace kv
