/*
 * Hands out the first material, shared or as this renderer's own copy.
 */
#include "platform/render/Renderer.h"

namespace kv {

KV_REGISTER(Renderer) {
    KV_FIELD(sharedMaterials);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    // The new material may be shared, so the next material() call has to copy again.
    ownsFirst_ = false;
}

Material& Renderer::material() {
    if (!ownsFirst_) {
        auto own = sharedMaterial() ? std::make_shared<Material>(*sharedMaterial())
                                    : std::make_shared<Material>();
        setSharedMaterial(std::move(own));
        // Set after setSharedMaterial(), which clears the flag.
        ownsFirst_ = true;
    }
    return *sharedMaterials.front();
}

} // namespace kv
