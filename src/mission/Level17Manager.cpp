/*
 * Weighs two conditions every frame: the boat's distance to this object and the exact kill counts.
 * The boat is measured first and clears `once` on a loss, so a win in the same frame is ignored.
 * The loss sets the mission flag directly, while the win reaches LevelComplete 5 s later.
 */
#include "mission/Level17Manager.h"

#include "mission/GameManager.h"
#include "platform/core/Transform.h"

namespace kv {

KV_REGISTER(Level17Manager) {
    t.about("ferry script: won with 6 soldiers, 3 rocket soldiers and 2 helicopters down; lost "
            "when the boat comes within 10 units");
    LevelScript::describe(t, Level17Manager::kParts);
    KV_FIELD(Boat, "the boat that must not come closer than 10 units to the script's object");
    KV_FIELD(dist, "last measured distance to the boat (unit: world units)");
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

namespace {
constexpr float kClosestBoat = 10.0f;
} // namespace

void Level17Manager::update() {
    // Without a boat, dist keeps its last value and only the kills can decide here.
    if (GameObject* boat = Boat.get()) {
        dist = Vector3::distance(transform().position(), boat->transform().position());
        // At exactly 10 units the mission still goes on; 9.9 loses it.
        if (once && dist < kClosestBoat) {
            GameManager::GameOver = true;
            stopEnemies();
            glassOff();
            stopAudio();
            stopRocketShooters();
            playGameOverSound();
            once = false;
        }
    }
    // All three must be equal at once: with a seventh soldier down the test is false.
    if (once && GameManager::Human_killed == 6 && GameManager::HumanRpg_killed == 3 &&
        GameManager::Heli_destroyed == 2) {
        stopAudio();
        freeze();
        hideTyping();
        playCompleteSound();
        invoke(&Level17Manager::LevelComplete, 5.0f);
        glassOff();
        once = false;
    }
}

// Does not call the base version; it sets the flag itself.
void Level17Manager::GameOver() {
    GameManager::GameOver = true;
    stopEnemies();
}

std::vector<ILevelObjective::KillNeed> Level17Manager::killNeeds() const {
    return {
        {"Human", 6, true, "fixed"}, {"EnemyRPG", 3, true, "fixed"}, {"Heli", 2, true, "fixed"}};
}

void Level17Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (!Boat)
        out.emplace_back("Boat");
}

} // namespace kv
