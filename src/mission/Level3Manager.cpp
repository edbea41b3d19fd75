/*
 * Wins when both exact counts hold in the same frame, then runs LevelComplete 5 s later.
 */
#include "mission/Level3Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level3Manager) {
    t.about("mission script: won when exactly 5 tanks and 3 soldiers are down");
    LevelScript::describe(t, Level3Manager::kParts);
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level3Manager::update() {
    // Order does not matter, but overshooting does: a sixth tank before the third soldier makes
    // the test false.
    if (once && GameManager::Tanks_destroyed == 5 && GameManager::Human_killed == 3) {
        hideTyping();
        playCompleteSound();
        invoke(&Level3Manager::LevelComplete, 5.0f);
        once = false;
    }
}

std::vector<ILevelObjective::KillNeed> Level3Manager::killNeeds() const {
    return {{"Tank", 5, true, "fixed"}, {"Human", 3, true, "fixed"}};
}

} // namespace kv
