#include "platform/render/MeshRenderer.h"

namespace kv {

KV_REGISTER(MeshRenderer) {
    t.field("mesh", &MeshRenderer::mesh);
}

} // namespace kv
