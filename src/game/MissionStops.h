#pragma once

#include "platform/core/StaticFields.h"

namespace kv {

// The process-wide stop flags of the fighting that mission-ending code (src/mission/) sets:
// the enemies' `StopAll` (`EnemyAI`), the rocket shooters' `stop` (`RPG_Shooter`), both in
// src/opponents/, and the drone glass's `once` (`GlassTexture`, src/combat/). Each owner names
// its flag as a class member too (an alias of the value here) and sets it again when one of
// its instances starts; scripts use the owners' names ("EnemyAI.StopAll").
class MissionStops {
public:
    // Every enemy stands and holds its fire.
    KV_STATIC_VALUE("EnemyAI", Run, bool, StopAll, false);
    // Rocket shooters fire no more.
    KV_STATIC_VALUE("RPG_Shooter", Run, bool, stop, false);
    // The drone glass may still show its broken screen.
    KV_STATIC_VALUE("GlassTexture", Run, bool, once, true);
};

} // namespace kv
