#include "mission/Level20Manager.h"

#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace kv {

KV_REGISTER(Level20Manager) {
    LevelScript::describe(t, Level20Manager::kParts);
    KV_FIELD(JeepNum);
    KV_OP(CheckValues);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
}

void Level20Manager::start() {
    LevelScript::start();
    invokeRepeating("CheckValues", 0.1f, 0.2f);
}

void Level20Manager::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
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
        winLater("MissionComplete");
}

std::vector<ILevelObjective::KillNeed> Level20Manager::killNeeds() const {
    if (JeepNum <= 0)
        return {};
    return {{"Tank", JeepNum, false, "JeepNum"}};
}

} // namespace kv
