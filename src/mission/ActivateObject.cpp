/*
 * Offers one operation that switches the referenced object on. With none set, it logs an error
 * naming its own object, so the faulty scene entry can be found.
 */
#include "mission/ActivateObject.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(ActivateObject) {
    t.about("shows an object on request");
    KV_FIELD(MyObject, "the object shown");
    KV_OP(ActivatMe);
}

void ActivateObject::ActivatMe() {
    if (GameObject* object = MyObject.get())
        object->setActive(true);
    else
        Log::error("[ActivateObject] No MyObject set on " + gameObject().name());
}

} // namespace kv
