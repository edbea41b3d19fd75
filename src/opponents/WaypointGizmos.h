#pragma once

#include "platform/core/Behaviour.h"

#include <string>

namespace kv {

// Names a way-point for content authors; nothing happens while the game runs.
class WaypointGizmos : public Behaviour {
    KV_COMPONENT(WaypointGizmos, Behaviour)

public:
    std::string wayPointName;
    bool wayPointOn = true;
};

} // namespace kv
