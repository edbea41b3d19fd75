#include "opponents/RPG_Shooter.h"

#include "game/Spawn.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(RPG_Shooter) {
    KV_FIELD(RPG);
    KV_FIELD(Time_ins);
    KV_FIELD(firstTime_ins);
    KV_OP(InstantiateRPG);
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
