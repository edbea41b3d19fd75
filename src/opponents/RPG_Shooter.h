#pragma once

#include "game/MissionStops.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

namespace kv {

// A rocket launcher: fires its rocket template at fixed intervals.
class RPG_Shooter : public Behaviour {
    KV_COMPONENT(RPG_Shooter, Behaviour)

public:
    Template RPG;
    float Time_ins = 0.0f;      // (unit: seconds between rockets)
    float firstTime_ins = 0.0f; // (unit: seconds before the first)

    // No more rockets; level scripts set it when a mission ends (kept in the game base).
    static inline bool& stop = MissionStops::stop;

    void start() override;
    void InstantiateRPG();
};

} // namespace kv
