/*
 * Starts a 7 s countdown to a lost mission, with the rocket shooters stopped from the beginning.
 */
#include "mission/LevelFailed.h"

#include "game/MissionStops.h"
#include "mission/GameManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace kv {

KV_REGISTER(LevelFailed) {
    t.about("stops the rocket shooters at start and fails the mission 7 s later");
    KV_OP(LevelFailed_f);
}

void LevelFailed::start() {
    MissionStops::stop = true;
    invoke(&LevelFailed::LevelFailed_f, 7.0f);
}

void LevelFailed::LevelFailed_f() {
    GameManager::GameOver = true;
    // The object goes 5 s after the failure, so 12 s after start.
    World::current()->destroy(gameObject(), 5.0f);
}

} // namespace kv
