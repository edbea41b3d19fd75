/*
 * Sets the main texture's offset from the clock on each update, using the renderer found on awake.
 */
#include "combat/MaterialScroling.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace kv {

KV_REGISTER(MaterialScroling) {
    t.require<Renderer>();
    KV_FIELD(scrollSpeed);
    KV_FIELD(OffsetX);
    KV_FIELD(OffsetY);
}

void MaterialScroling::awake() {
    rend = getComponent<Renderer>();
}

void MaterialScroling::update() {
    if (!rend)
        return;
    // Taken from absolute time rather than added up per frame, so frame rate does not change the
    // speed. At time 4 with scrollSpeed 0.5 and OffsetX 1 the offset is 2.
    const float t = Time::time() * scrollSpeed;
    rend->material().setTextureOffset("_MainTex", {t * OffsetX, t * OffsetY});
}

} // namespace kv
