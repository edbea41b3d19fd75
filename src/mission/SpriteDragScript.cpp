#include "mission/SpriteDragScript.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/PointerEventData.h"

namespace kv {

KV_REGISTER(SpriteDragScript) {}

void SpriteDragScript::onDrag(PointerEventData& data) {
    // Canvas world units are screen pixels; the depth stays so the trigger keeps its layer.
    const Vector3 at = transform().position();
    transform().setPosition({data.position.x, data.position.y, at.z});
}

void SpriteDragScript::onTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    Log::info(body.tag());
    if (body.tag() == "Finish")
        World::current()->destroy(body);
}

} // namespace kv
