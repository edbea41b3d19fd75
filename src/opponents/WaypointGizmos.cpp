/*
 * Registers a way-point's name and on flag as component fields.
 */
#include "opponents/WaypointGizmos.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(WaypointGizmos) {
    KV_FIELD(wayPointName);
    KV_FIELD(wayPointOn);
}

} // namespace kv
