/*
 * Finds its two neighbours by interface in awake, then in start hands the indicator's cockpit
 * cameras to the first FlightView found.
 */
#include "mission/PlayerManager.h"

#include "game/ICockpitCameras.h"
#include "game/IPlayerFiring.h"
#include "game/Seams.h"
#include "mission/FlightView.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/Find.h"

namespace kv {

KV_REGISTER(PlayerManager) {}

void PlayerManager::awake() {
    PlayerControl = Seams::component(Seams::on<IPlayerFiring>(gameObject()));
    Indicate = Seams::component(Seams::on<ICockpitCameras>(gameObject()));
}

void PlayerManager::start() {
    auto switchers = Find::components<FlightView>();
    // The field holds a plain Component, so the interface has to be recovered by a cast, which
    // gives null when the field is empty.
    auto* indicator = dynamic_cast<ICockpitCameras*>(Indicate.get());
    if (switchers.empty() || !indicator)
        return;
    for (GameObject* camera : indicator->cockpitCameras())
        switchers.front()->AddCamera(camera);
}

} // namespace kv
