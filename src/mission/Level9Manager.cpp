/*
 * Races a win by the tower's destruction against a loss by one named object entering the trigger.
 * Both paths test and clear `once`, so a captain arriving in the 5 s between the win and
 * LevelComplete changes nothing. The tower reference also feeds objectiveTargets and the check for
 * unset references.
 */
#include "mission/Level9Manager.h"

#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace kv {

KV_REGISTER(Level9Manager) {
    t.require<Collider>();
    t.about("mission script: won when the tower is destroyed, lost when 'EnemyTank2Captain' "
            "reaches its trigger");
    LevelScript::describe(t, Level9Manager::kParts);
    KV_FIELD(Tower, "the enemy unit whose destruction wins the mission");
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level9Manager::update() {
    if (once && destroyed(Tower)) {
        stopAudio();
        freeze();
        hideTyping();
        playCompleteSound();
        glassOff();
        invoke(&Level9Manager::LevelComplete, 5.0f);
        once = false;
    }
}

void Level9Manager::onTriggerEnter(Collider& other) {
    // Compared by exact object name, not by tag, so renaming that object in the scene would
    // disable the loss.
    if (once && other.gameObject().name() == "EnemyTank2Captain") {
        glassOff();
        stopAudio();
        freeze();
        playGameOverSound();
        GameManager::GameOver = true;
        once = false;
    }
}

std::vector<const GameObject*> Level9Manager::objectiveTargets() const {
    if (const GameObject* tower = objectOf(Tower))
        return {tower};
    return {};
}

void Level9Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (unusable(Tower))
        out.emplace_back("Tower");
}

} // namespace kv
