/*
 * Waits for the third destroyed tank, then removes the tower, shows the effect and queues the win.
 */
#include "mission/Level36Manager.h"

#include "mission/GameManager.h"
#include "platform/core/World.h"

namespace kv {

KV_REGISTER(Level36Manager) {
    t.about("mission script: with more than 2 tanks down the tower falls and the mission clears 10 "
            "s later");
    LevelScript::describe(t, Level36Manager::kParts);
    KV_FIELD(Tower, "the scene object removed when the tower falls");
    KV_FIELD(TowerEffect, "shown when the tower falls (optional)");
    LevelScript::outcome(t, "LevelClear", &LevelScript::LevelClear);
}

void Level36Manager::update() {
    if (once && GameManager::Tanks_destroyed > 2) {
        // An unset tower is skipped and does not hold up the win; the effect is treated alike.
        if (GameObject* tower = Tower.get())
            World::current()->destroy(*tower);
        if (GameObject* effect = TowerEffect.get())
            effect->setActive(true);
        invoke(&Level36Manager::LevelClear, 10.0f);
        // While the counter stays above 2, each further frame would otherwise queue LevelClear
        // again.
        once = false;
    }
}

std::vector<ILevelObjective::KillNeed> Level36Manager::killNeeds() const {
    // More than 2 in update means at least 3 here.
    return {{"Tank", 3, false, "fixed"}};
}

void Level36Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (!Tower)
        out.emplace_back("Tower");
}

} // namespace kv
