/*
 * Two routes end this mission: update watches for the captain's destruction, and the physics
 * callback watches for a tank entering the trigger. Both test and clear the inherited `once`, so
 * the first to happen decides and the other is ignored. A win is delayed by 5 s, while a loss sets
 * the GameManager flag at once.
 */
#include "mission/Level6Manager.h"

#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace kv {

KV_REGISTER(Level6Manager) {
    t.require<Collider>();
    t.about(
        "mission script: won when the captain is destroyed, lost when a tank reaches its trigger");
    LevelScript::describe(t, Level6Manager::kParts);
    KV_FIELD(EnemyCaptain, "the enemy unit whose destruction wins the mission");
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level6Manager::update() {
    // A captain already removed from the scene counts as destroyed; a reference that was never set
    // does not.
    if (once && destroyed(EnemyCaptain)) {
        // The rocket shooters keep firing on this mission's win.
        stopEnemies();
        hideTyping();
        playCompleteSound();
        invoke(&Level6Manager::LevelComplete, 5.0f);
        glassOff();
        once = false;
    }
}

void Level6Manager::onTriggerEnter(Collider& other) {
    if (once && other.gameObject().tag() == "Tank") {
        glassOff();
        stopEnemies();
        playGameOverSound();
        GameManager::GameOver = true;
        once = false;
    }
}

std::vector<const GameObject*> Level6Manager::objectiveTargets() const {
    if (const GameObject* captain = objectOf(EnemyCaptain))
        return {captain};
    return {};
}

void Level6Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (unusable(EnemyCaptain))
        out.emplace_back("EnemyCaptain");
}

} // namespace kv
