/*
 * Registers the mesh as a field of the renderer.
 */
#include "platform/render/MeshRenderer.h"

namespace kv {

KV_REGISTER(MeshRenderer) {
    KV_FIELD(mesh);
}

} // namespace kv
