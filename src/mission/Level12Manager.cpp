/*
 * Polls the mission's kill counters every frame and passes the outcome to the shared win and loss
 * helpers.
 */
#include "mission/Level12Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level12Manager) {
    t.about("mission script: won with more than 13 soldiers and 2 tanks down, lost after more than "
            "4 friendly losses");
    LevelScript::describe(t, Level12Manager::kParts);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

void Level12Manager::update() {
    // Losses are tested before kills, so a frame that meets both conditions reaches loseLater
    // first.
    if (once && GameManager::friendKilled > 4)
        loseLater();
    if (once && GameManager::Human_killed > 13 && GameManager::Tanks_destroyed > 2)
        winLater(&LevelScript::MissionComplete);
}

std::vector<ILevelObjective::KillNeed> Level12Manager::killNeeds() const {
    // The smallest counts that pass the strict tests in update: more than 13 gives 14, more than 2
    // gives 3.
    return {{"Human", 14, false, "fixed"}, {"Tank", 3, false, "fixed"}};
}

} // namespace kv
