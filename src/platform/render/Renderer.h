#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace kv {

// Base of everything drawn on an object. `sharedMaterials` may be shared with other
// renderers; material() gives this renderer its own copy on first use, so changing it (a
// texture offset, a colour) changes only this object.
class Renderer : public Behaviour {
    KV_COMPONENT(Renderer, Behaviour)

public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own first material (made from the shared one, or blank).
    Material& material();

private:
    bool ownsFirst_ = false;
};

} // namespace kv
