#include "mission/Level22Manager.h"

#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace kv {

KV_REGISTER(Level22Manager) {
    LevelScript::describe(t, Level22Manager::kParts);
    KV_FIELD(FriendNum);
    KV_FIELD(Player);
    KV_FIELD(cam);
    KV_OP(CheckValues);
    KV_OP(ActivatePlayer);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

void Level22Manager::start() {
    LevelScript::start();
    invokeRepeating("CheckValues", 0.1f, 0.2f);
    invoke("ActivatePlayer", 20.0f);
}

void Level22Manager::onTriggerEnter(Collider& other) {
    if (once && other.gameObject().tag() == "Friend") {
        glassOff();
        freeze();
        playCompleteSound();
        invoke("MissionComplete", 5.0f);
        once = false;
    }
}

void Level22Manager::CheckValues() {
    if (!isActiveAndEnabled())
        return;
    if (once && GameManager::friendKilled >= FriendNum)
        loseLater();
}

void Level22Manager::ActivatePlayer() {
    if (GameObject* rig = Player.get())
        rig->setActive(true);
    if (GameObject* intro = cam.get())
        intro->setActive(false);
}

void Level22Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (!Player)
        out.emplace_back("Player");
    if (!cam)
        out.emplace_back("cam");
}

} // namespace kv
