/*
 * Turns a repeating timer into rocket launches. The timer keeps running while the shared stop flag
 * is set and each tick simply returns early, so clearing the flag resumes fire.
 */
#include "opponents/RPG_Shooter.h"

#include "game/Spawn.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(RPG_Shooter) {
    t.about("a rocket launcher: fires its rocket template at fixed intervals");
    KV_FIELD(RPG, "template of the rocket");
    KV_FIELD(Time_ins, "wait between rockets (unit: s)");
    KV_FIELD(firstTime_ins, "wait before the first rocket (unit: s)");
    KV_OP(InstantiateRPG);
}

void RPG_Shooter::start() {
    // The flag is one static for all launchers, so any launcher that starts clears it for every
    // other.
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
