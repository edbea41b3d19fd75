#include "mission/Level2Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level2Manager) {
    LevelScript::describe(t, Level2Manager::kParts);
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level2Manager::update() {
    if (once && GameManager::Tanks_destroyed == 5) {
        hideTyping();
        playCompleteSound();
        invoke("LevelComplete", 5.0f);
        once = false;
    }
}

std::vector<ILevelObjective::KillNeed> Level2Manager::killNeeds() const {
    return {{"Tank", 5, true, "fixed"}};
}

} // namespace kv
