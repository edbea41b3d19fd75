#include "opponents/FlightOnDead.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(FlightOnDead) {
    t.op("OnDead", &FlightOnDead::OnDead);
}

} // namespace kv
