#include "mission/TimeMission.h"

#include "mission/GameManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(TimeMission) {
    KV_FIELD(TimeMissionBool);
    KV_FIELD(MissionTimeInSec);
    KV_FIELD(timer);
}

void TimeMission::update() {
    if (!TimeMissionBool)
        return;
    timer += Time::deltaTime();
    if (!(MissionTimeInSec < timer))
        return;
    // The timed mission's level script lives beside this component; its objective test must
    // not clear a mission that ran out of time. Looked up by its registered name until the
    // level scripts are built in this folder.
    if (const TypeInfo* script = TypeInfo::find("Level13Manager");
        script && script->isA(Behaviour::staticType()))
        if (auto* manager = static_cast<Behaviour*>(gameObject().getComponent(*script)))
            manager->setEnabled(false);
    TimeMissionBool = false;
    GameManager::GameOver = true;
}

} // namespace kv
