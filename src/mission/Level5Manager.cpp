/*
 * Wins the mission once the shared total of kills passes 11, scheduling the clear 4 s later and
 * closing `once` so later updates don't schedule it again.
 */
#include "mission/Level5Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level5Manager) {
    t.about("mission script: won when more than 11 enemies of any kind are down (4 s later)");
    LevelScript::describe(t, Level5Manager::kParts);
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
    // Never scheduled here; a scene control may fail the mission with it.
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

void Level5Manager::update() {
    // First true at 12, the number killNeeds gives.
    if (once && GameManager::Total_Kills > 11) {
        invoke(&Level5Manager::LevelComplete, 4.0f);
        playCompleteSound();
        once = false;
    }
}

std::vector<ILevelObjective::KillNeed> Level5Manager::killNeeds() const {
    return {{"", 12, false, "fixed"}};
}

} // namespace kv
