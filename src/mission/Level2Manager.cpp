/*
 * Watches the destroyed-tank count each frame and, at exactly 5, plays the win sound and queues
 * LevelComplete.
 */
#include "mission/Level2Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level2Manager) {
    t.about("mission script: won when exactly 5 tanks are destroyed");
    LevelScript::describe(t, Level2Manager::kParts);
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level2Manager::update() {
    if (once && GameManager::Tanks_destroyed == 5) {
        hideTyping();
        playCompleteSound();
        invoke(&Level2Manager::LevelComplete, 5.0f);
        // Keeps the following frames, where the count may still be 5, from queuing it again.
        once = false;
    }
}

std::vector<ILevelObjective::KillNeed> Level2Manager::killNeeds() const {
    return {{"Tank", 5, true, "fixed"}};
}

} // namespace kv
