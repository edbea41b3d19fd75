#include "combat/MaterialScroling.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace kv {

KV_REGISTER(MaterialScroling) {
    t.field("scrollSpeed", &MaterialScroling::scrollSpeed);
    t.field("OffsetX", &MaterialScroling::OffsetX);
    t.field("OffsetY", &MaterialScroling::OffsetY);
}

void MaterialScroling::awake() {
    rend = getComponent<Renderer>();
}

void MaterialScroling::update() {
    if (!rend)
        return;
    const float t = Time::time() * scrollSpeed;
    rend->material().setTextureOffset("_MainTex", {t * OffsetX, t * OffsetY});
}

} // namespace kv
