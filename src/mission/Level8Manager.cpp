#include "mission/Level8Manager.h"

namespace kv {

KV_REGISTER(Level8Manager) {
    LevelScript::describe(t, Level8Manager::kParts);
    KV_FIELD(Tower);
    LevelScript::outcome(t, "LevelComplete", &LevelScript::LevelComplete);
}

void Level8Manager::update() {
    if (once && destroyed(Tower)) {
        stopAudio();
        freeze();
        hideTyping();
        playCompleteSound();
        glassOff();
        invoke("LevelComplete", 5.0f);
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
