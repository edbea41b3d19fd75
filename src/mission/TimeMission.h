#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// A mission time limit: the mission fails in the first frame past MissionTimeInSec.
class TimeMission : public Behaviour {
    KV_COMPONENT(TimeMission, Behaviour)

public:
    bool TimeMissionBool = false;
    float MissionTimeInSec = 0.0f; // (unit: game seconds)
    float timer = 0.0f;

    void update() override;
};

} // namespace kv
