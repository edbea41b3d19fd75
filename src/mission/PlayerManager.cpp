#include "mission/PlayerManager.h"

#include "mission/FlightView.h"
#include "mission/MissionPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/Find.h"

namespace kv {

KV_REGISTER(PlayerManager) {}

namespace {
Component* sameObject(const GameObject& o, const char* className) {
    const TypeInfo* type = TypeInfo::find(className);
    return type ? o.getComponent(*type) : nullptr;
}
} // namespace

void PlayerManager::awake() {
    PlayerControl = sameObject(gameObject(), "PlayerController");
    Indicate = sameObject(gameObject(), "Indicator");
}

void PlayerManager::start() {
    auto switchers = Find::components<FlightView>();
    if (switchers.empty() || !Indicate)
        return;
    for (GameObject* camera : MissionPeers::referencedObjects(*Indicate, "CockpitCamera"))
        switchers.front()->AddCamera(camera);
}

} // namespace kv
