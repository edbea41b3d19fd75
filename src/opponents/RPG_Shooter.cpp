#include "opponents/RPG_Shooter.h"

#include "game/Spawn.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(RPG_Shooter) {
    t.field("RPG", &RPG_Shooter::RPG);
    t.field("Time_ins", &RPG_Shooter::Time_ins);
    t.field("firstTime_ins", &RPG_Shooter::firstTime_ins);
    t.op("InstantiateRPG", &RPG_Shooter::InstantiateRPG);
}

void RPG_Shooter::start() {
    stop = false;
    invokeRepeating(&RPG_Shooter::InstantiateRPG, firstTime_ins, Time_ins);
}

void RPG_Shooter::InstantiateRPG() {
    if (stop)
        return;
    if (GameObject* rocket = Spawn::at(RPG, transform().position(), Quaternion::identity()))
        Spawn::ignoreCollisions(*rocket, gameObject());
}

} // namespace kv
