/*
 * Decides an escort mission from two sides: update polls for the loss of the friendly tank, and
 * the trigger callback catches its arrival. Both test and clear `once`, so whichever comes first
 * shuts out the other.
 */
#include "mission/Level10Manager.h"

#include "game/FriendTankLoss.h"
#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace kv {

KV_REGISTER(Level10Manager) {
    t.require<Collider>();
    t.about("escort script: won when 'FriendTank' reaches its trigger, lost when the friendly tank "
            "is destroyed");
    LevelScript::describe(t, Level10Manager::kParts);
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

void Level10Manager::update() {
    if (once && FriendTankLoss::StaticDestroyed) {
        freeze();
        hideTyping();
        playGameOverSound();
        invoke(&Level10Manager::GameOver, 5.0f);
        glassOff();
        // Without this the next frame would queue another GameOver and replay the sound.
        once = false;
    }
}

void Level10Manager::onTriggerEnter(Collider& other) {
    if (once && other.gameObject().name() == "FriendTank") {
        glassOff();
        freeze();
        playCompleteSound();
        GameManager::LevelCleared = true;
        once = false;
    }
}

} // namespace kv
