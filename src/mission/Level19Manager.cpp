/*
 * Guards a trigger zone against helicopters: a repeating check counts those destroyed, the trigger
 * catches one that gets through, and a single delayed call releases the units in Helies. Win and
 * loss share `once`; the release does not look at it. HeliNum and Helies are separate settings,
 * and the win depends on HeliNum alone.
 */
#include "mission/Level19Manager.h"

#include "game/IObjectiveEnemy.h"
#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace kv {

KV_REGISTER(Level19Manager) {
    t.require<Collider>();
    t.about("mission script: won when HeliNum helicopters are down, lost when a helicopter reaches "
            "its trigger; releases the helicopters after 15 s");
    LevelScript::describe(t, Level19Manager::kParts);
    KV_FIELD(HeliNum, "helicopters to destroy");
    KV_FIELD(Helies, "helicopter units that start turning to their route 15 s after start");
    KV_OP(CheckValues);
    KV_OP(Lookat);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
}

void Level19Manager::start() {
    LevelScript::start();
    invokeRepeating(&Level19Manager::CheckValues, 0.1f, 0.2f);
    invoke(&Level19Manager::Lookat, 15.0f);
}

void Level19Manager::onTriggerEnter(Collider& other) {
    // Matched by tag, so a helicopter that is not listed in Helies loses the mission too.
    if (once && other.gameObject().tag() == "Heli") {
        glassOff();
        freeze();
        playGameOverSound();
        GameManager::GameOver = true;
        once = false;
    }
}

void Level19Manager::CheckValues() {
    if (!isActiveAndEnabled())
        return;
    if (once && GameManager::Heli_destroyed >= HeliNum)
        winLater(&LevelScript::MissionComplete);
}

void Level19Manager::Lookat() {
    // Entries that yield no unit are skipped, so a gap in the list does not hold back the others.
    for (const Ref<Component>& heli : Helies)
        if (IObjectiveEnemy* unit = enemyOf(heli))
            unit->setDoNotLookat(false);
}

std::vector<ILevelObjective::KillNeed> Level19Manager::killNeeds() const {
    if (HeliNum <= 0)
        return {};
    return {{"Heli", HeliNum, false, "HeliNum"}};
}

std::vector<const GameObject*> Level19Manager::objectiveTargets() const {
    std::vector<const GameObject*> out;
    for (const Ref<Component>& heli : Helies)
        if (const GameObject* o = objectOf(heli))
            out.push_back(o);
    return out;
}

void Level19Manager::addUnsetReferences(std::vector<std::string>& out) const {
    // An empty list needs its own test because any_of is false for it. One unusable entry is
    // enough, and the name is added once however many there are.
    if (Helies.empty() || std::any_of(Helies.begin(), Helies.end(),
                                      [](const Ref<Component>& h) { return unusable(h); }))
        out.emplace_back("Helies");
}

} // namespace kv
