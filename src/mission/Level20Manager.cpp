/*
 * Defends a trigger zone against vehicles: a repeating check compares destroyed tanks with
 * JeepNum, while the trigger loses the mission when a tagged object gets through. Both act only
 * while `once` is set.
 */
#include "mission/Level20Manager.h"

#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace kv {

KV_REGISTER(Level20Manager) {
    t.require<Collider>();
    t.about("mission script: won when JeepNum vehicles are destroyed, lost when a tank or shield "
            "reaches its trigger");
    LevelScript::describe(t, Level20Manager::kParts);
    KV_FIELD(JeepNum, "vehicles to destroy (counted as tanks)");
    KV_OP(CheckValues);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
}

void Level20Manager::start() {
    LevelScript::start();
    invokeRepeating(&Level20Manager::CheckValues, 0.1f, 0.2f);
}

void Level20Manager::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    // The comparison is exact, so scene objects must carry the tag spelled "Sheild" to count.
    if (once && (tag == "Tank" || tag == "Sheild")) {
        glassOff();
        freeze();
        playGameOverSound();
        GameManager::GameOver = true;
        once = false;
    }
}

void Level20Manager::CheckValues() {
    if (!isActiveAndEnabled())
        return;
    if (once && GameManager::Tanks_destroyed >= JeepNum)
        winLater(&LevelScript::MissionComplete);
}

std::vector<ILevelObjective::KillNeed> Level20Manager::killNeeds() const {
    // A need is published only for a positive target, so the objective does not ask for zero
    // tanks.
    if (JeepNum <= 0)
        return {};
    return {{"Tank", JeepNum, false, "JeepNum"}};
}

} // namespace kv
