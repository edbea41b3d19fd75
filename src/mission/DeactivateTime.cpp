#include "mission/DeactivateTime.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(DeactivateTime) {
    KV_FIELD(Time_Active);
    KV_OP(Deactivat_Me);
}

void DeactivateTime::onEnable() {
    invoke(&DeactivateTime::Deactivat_Me, Time_Active);
}

void DeactivateTime::Deactivat_Me() {
    gameObject().setActive(false);
}

} // namespace kv
