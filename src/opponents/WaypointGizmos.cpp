#include "opponents/WaypointGizmos.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(WaypointGizmos) {
    t.field("wayPointName", &WaypointGizmos::wayPointName);
    t.field("wayPointOn", &WaypointGizmos::wayPointOn);
}

} // namespace kv
