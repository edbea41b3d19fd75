/*
 * Polls the shared kill counters to win the mission and separately reveals a control at three
 * locks. `once` closes the outcome and `once2` the reveal, so either may come first. killNeeds
 * restates the win test as data, so the two must change together.
 */
#include "mission/Level4Manager.h"

#include "game/ITargetLocks.h"
#include "game/Seams.h"
#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level4Manager) {
    t.about("mission script: won with more than 4 tanks and 2 soldiers down; reveals the shoot "
            "control at 3 locks");
    LevelScript::describe(t, Level4Manager::kParts);
    KV_FIELD(once2, "true until the shoot control has been revealed");
    KV_FIELD(P_Controler, "the player's drone controller, whose lock count is watched");
    KV_FIELD(ShootBtn, "the shoot control, shown once exactly 3 targets are locked");
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level4Manager::update() {
    // More than 4 and more than 2 means at least 5 tanks and 3 soldiers, the numbers killNeeds
    // gives.
    if (once && GameManager::Tanks_destroyed > 4 && GameManager::Human_killed > 2) {
        hideTyping();
        playCompleteSound();
        invoke(&Level4Manager::LevelComplete, 5.0f);
        once = false;
    }
    if (once2)
        if (ITargetLocks* player = locks(); player && player->lockCount() == 3) {
            if (GameObject* button = ShootBtn.get())
                button->setActive(true);
            // Cleared even when ShootBtn is empty, so the reveal is tried once only.
            once2 = false;
        }
}

// Tries the referenced component itself, then its object, so the field may name a neighbouring
// component.
ITargetLocks* Level4Manager::locks() const {
    Component* c = P_Controler.get();
    if (!c)
        return nullptr;
    if (auto* seam = dynamic_cast<ITargetLocks*>(c))
        return seam;
    return Seams::on<ITargetLocks>(c->gameObject());
}

std::vector<ILevelObjective::KillNeed> Level4Manager::killNeeds() const {
    return {{"Tank", 5, false, "fixed"}, {"Human", 3, false, "fixed"}};
}

void Level4Manager::addUnsetReferences(std::vector<std::string>& out) const {
    // Also reports a controller that is set but whose object offers no lock count.
    if (!locks())
        out.emplace_back("P_Controler");
    if (!ShootBtn)
        out.emplace_back("ShootBtn");
}

} // namespace kv
