#include "mission/ActivateObject.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(ActivateObject) {
    KV_FIELD(MyObject);
    KV_OP(ActivatMe);
}

void ActivateObject::ActivatMe() {
    if (GameObject* object = MyObject.get())
        object->setActive(true);
    else
        Log::error("[ActivateObject] No MyObject set on " + gameObject().name());
}

} // namespace kv
