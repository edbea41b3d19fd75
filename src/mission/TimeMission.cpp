#include "mission/TimeMission.h"

#include "mission/GameManager.h"
#include "mission/Level13Manager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(TimeMission) {
    t.about("mission time limit: fails the mission once the time is up");
    KV_FIELD(TimeMissionBool, "the time limit is running");
    KV_FIELD(MissionTimeInSec, "time limit (unit: s)");
    KV_FIELD(timer, "elapsed game time (unit: s)");
}

void TimeMission::update() {
    if (!TimeMissionBool)
        return;
    timer += Time::deltaTime();
    if (!(MissionTimeInSec < timer))
        return;
    // The timed mission's level script lives beside this component; its objective test must
    // not clear a mission that ran out of time.
    if (auto* script = getComponent<Level13Manager>())
        script->setEnabled(false);
    TimeMissionBool = false;
    GameManager::GameOver = true;
}

} // namespace kv
