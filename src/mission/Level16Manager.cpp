#include "mission/Level16Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level16Manager) {
    LevelScript::describe(t, Level16Manager::kParts);
    KV_FIELD(WeaponStore);
    KV_FIELD(FriendsNum);
    KV_OP(CheckValues);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

void Level16Manager::start() {
    LevelScript::start();
    invokeRepeating("CheckValues", 0.1f, 0.2f);
}

void Level16Manager::CheckValues() {
    if (!isActiveAndEnabled())
        return;
    if (once && FriendsNum != 0 && GameManager::friendKilled >= FriendsNum)
        loseLater();
    if (once && destroyed(WeaponStore))
        winLater("MissionComplete");
}

std::vector<const GameObject*> Level16Manager::objectiveTargets() const {
    if (const GameObject* store = objectOf(WeaponStore))
        return {store};
    return {};
}

void Level16Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (unusable(WeaponStore))
        out.emplace_back("WeaponStore");
}

} // namespace kv
