/*
 * Wins when the soldier count stands at exactly 5, and runs LevelComplete 5 s later.
 */
#include "mission/Level1Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level1Manager) {
    t.about("mission script: won when exactly 5 soldiers are down");
    LevelScript::describe(t, Level1Manager::kParts);
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level1Manager::update() {
    if (once && GameManager::Human_killed == 5) {
        hideTyping();
        playCompleteSound();
        invoke(&Level1Manager::LevelComplete, 5.0f);
        // The count can stay at 5 for many frames, and each would otherwise queue another
        // completion.
        once = false;
    }
}

std::vector<ILevelObjective::KillNeed> Level1Manager::killNeeds() const {
    return {{"Human", 5, true, "fixed"}};
}

} // namespace kv
