/*
 * Repeatedly checks whether the one enemy unit set as WeaponStore is destroyed, and how many
 * friendly losses there are. The same reference also supplies the objective target and the report
 * of unset references.
 */
#include "mission/Level16Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level16Manager) {
    t.about("mission script: won when the weapon store is destroyed, lost at FriendsNum friendly "
            "losses");
    LevelScript::describe(t, Level16Manager::kParts);
    KV_FIELD(WeaponStore, "the enemy unit whose destruction wins the mission");
    KV_FIELD(FriendsNum, "friendly losses that fail the mission (0: never fails on losses)");
    KV_OP(CheckValues);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

void Level16Manager::start() {
    LevelScript::start();
    invokeRepeating(&Level16Manager::CheckValues, 0.1f, 0.2f);
}

void Level16Manager::CheckValues() {
    // Disabling the script does not stop the repeating call, so the check has to refuse by itself.
    if (!isActiveAndEnabled())
        return;
    // Comes before the win test, so losses are acted on first when both hold.
    if (once && FriendsNum != 0 && GameManager::friendKilled >= FriendsNum)
        loseLater();
    if (once && destroyed(WeaponStore))
        winLater(&LevelScript::MissionComplete);
}

std::vector<const GameObject*> Level16Manager::objectiveTargets() const {
    if (const GameObject* store = objectOf(WeaponStore))
        return {store};
    // Without an object for the store there is no target, and the list is empty instead of holding
    // a null.
    return {};
}

void Level16Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (unusable(WeaponStore))
        out.emplace_back("WeaponStore");
}

} // namespace kv
