/*
 * Derives one playing state from three mission flags each frame and calls setActive only when the
 * controls differ from it.
 */
#include "combat/DroneHud.h"

#include "game/MissionValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(DroneHud) {
    KV_FIELD(Controls);
}

void DroneHud::update() {
    const bool playing =
        !MissionValues::GamePaused && !MissionValues::GameOver && !MissionValues::LevelCleared;
    if (GameObject* controls = Controls.get(); controls && controls->activeSelf() != playing)
        controls->setActive(playing);
}

} // namespace kv
