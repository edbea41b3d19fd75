/*
 * Wins the mission when the watched tower is destroyed: the first update to see it runs the
 * outcome steps, schedules the clear and closes `once`.
 */
#include "mission/Level8Manager.h"

namespace kv {

KV_REGISTER(Level8Manager) {
    t.about("mission script: won when the tower is destroyed");
    LevelScript::describe(t, Level8Manager::kParts);
    KV_FIELD(Tower, "the enemy unit whose destruction wins the mission");
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level8Manager::update() {
    if (once && destroyed(Tower)) {
        // Stops this object's own source before the result sound starts, so the stop can't cut
        // that sound if SoundSource is the same one.
        stopAudio();
        freeze();
        hideTyping();
        playCompleteSound();
        glassOff();
        invoke(&Level8Manager::LevelComplete, 5.0f);
        once = false;
    }
}

std::vector<const GameObject*> Level8Manager::objectiveTargets() const {
    if (const GameObject* tower = objectOf(Tower))
        return {tower};
    return {};
}

void Level8Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (unusable(Tower))
        out.emplace_back("Tower");
}

} // namespace kv
