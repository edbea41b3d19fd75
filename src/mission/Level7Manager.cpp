/*
 * Ends the mission on a soldier count or on a soldier entering the trigger, whichever comes first,
 * since both paths test and clear `once`. The win clears the level after 5 s; the loss sets its
 * flag immediately. Either way the script's own audio stops before a result sound plays.
 */
#include "mission/Level7Manager.h"

#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace kv {

KV_REGISTER(Level7Manager) {
    t.require<Collider>();
    t.about("mission script: won when exactly 5 soldiers are down, lost when a soldier reaches its "
            "trigger");
    LevelScript::describe(t, Level7Manager::kParts);
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level7Manager::update() {
    // Holds at exactly 5, not at 4 or 6; killNeeds carries the same 5 with its flag set to true.
    if (once && GameManager::Human_killed == 5) {
        stopAudio();
        freeze();
        hideTyping();
        playCompleteSound();
        invoke(&Level7Manager::LevelComplete, 5.0f);
        glassOff();
        once = false;
    }
}

void Level7Manager::onTriggerEnter(Collider& other) {
    if (once && other.gameObject().tag() == "Human") {
        glassOff();
        stopAudio();
        freeze();
        playGameOverSound();
        GameManager::GameOver = true;
        once = false;
    }
}

std::vector<ILevelObjective::KillNeed> Level7Manager::killNeeds() const {
    return {{"Human", 5, true, "fixed"}};
}

} // namespace kv
