/*
 * Each enabling schedules Deactivat_Me after Time_Active. Hiding the object disables this
 * component with it, so the next showing starts a new delay.
 */
#include "mission/DeactivateTime.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(DeactivateTime) {
    t.about("hides its object a while after each time it is shown");
    KV_FIELD(Time_Active, "how long the object stays visible (unit: s)");
    KV_OP(Deactivat_Me);
}

void DeactivateTime::onEnable() {
    invoke(&DeactivateTime::Deactivat_Me, Time_Active);
}

void DeactivateTime::Deactivat_Me() {
    gameObject().setActive(false);
}

} // namespace kv
