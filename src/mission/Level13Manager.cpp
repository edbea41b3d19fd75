/*
 * Runs a mission whose targets come from fields: a repeating check compares the kill counters with
 * them and reports a win or a loss. killNeeds publishes the same targets as the objective, so a
 * new enemy kind has to be added in both places.
 */
#include "mission/Level13Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level13Manager) {
    t.about("counting script: won when every kill target is reached, lost at FriendsNum friendly "
            "losses (checked every 0.2 s)");
    LevelScript::describe(t, Level13Manager::kParts);
    KV_FIELD(HumanNum, "soldiers to destroy");
    KV_FIELD(HumanRPGNum, "rocket soldiers to destroy");
    KV_FIELD(TankNum, "tanks to destroy");
    KV_FIELD(HeliNum, "helicopters to destroy");
    KV_FIELD(JetNum, "jets to destroy");
    KV_FIELD(FriendsNum, "friendly losses that fail the mission (0: never fails on losses)");
    KV_OP(CheckValues);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

void Level13Manager::start() {
    LevelScript::start();
    // The first check comes after 0.1 s, so an outcome is noticed up to about 0.2 s after the kill
    // that caused it.
    invokeRepeating(&Level13Manager::CheckValues, 0.1f, 0.2f);
}

void Level13Manager::CheckValues() {
    // Repeating calls go on while disabled; a disabled script (time ran out) decides nothing.
    if (!isActiveAndEnabled())
        return;
    // Tested before the win, so a check that meets both limits reaches loseLater first. With
    // FriendsNum 3 the third loss is enough.
    if (once && FriendsNum != 0 && GameManager::friendKilled >= FriendsNum)
        loseLater();
    // All five counts must be reached in the same check; extra kills do no harm, and a target of 0
    // asks for nothing.
    if (once && GameManager::Human_killed >= HumanNum &&
        GameManager::HumanRpg_killed >= HumanRPGNum && GameManager::Tanks_destroyed >= TankNum &&
        GameManager::Heli_destroyed >= HeliNum && GameManager::Jets_destroyed >= JetNum)
        winLater(&LevelScript::MissionComplete);
}

std::vector<ILevelObjective::KillNeed> Level13Manager::killNeeds() const {
    std::vector<KillNeed> needs;
    // Kinds without a positive target are left out: HumanNum 5 and TankNum 2 alone give two
    // entries.
    for (const KillNeed& n :
         {KillNeed{"Human", HumanNum, false, "HumanNum"},
          KillNeed{"EnemyRPG", HumanRPGNum, false, "HumanRPGNum"},
          KillNeed{"Tank", TankNum, false, "TankNum"}, KillNeed{"Heli", HeliNum, false, "HeliNum"},
          KillNeed{"Jet", JetNum, false, "JetNum"}})
        if (n.count > 0)
            needs.push_back(n);
    return needs;
}

} // namespace kv
