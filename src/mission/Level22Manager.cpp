/*
 * Runs a rescue from three sides: a friend entering the trigger wins, a repeating check loses on
 * friendly losses, and a delayed call swaps the intro camera for the player's rig. Win and loss
 * share `once`.
 */
#include "mission/Level22Manager.h"

#include "mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace kv {

KV_REGISTER(Level22Manager) {
    t.require<Collider>();
    t.about("escort script: won when a 'Friend' reaches its trigger, lost at FriendNum friendly "
            "losses; hands over to the rig after 20 s");
    LevelScript::describe(t, Level22Manager::kParts);
    KV_FIELD(FriendNum, "friendly losses that fail the mission (0 fails at the first check)");
    KV_FIELD(Player, "the player's rig, shown 20 s after start");
    KV_FIELD(cam, "the intro camera, hidden 20 s after start");
    KV_OP(CheckValues);
    KV_OP(ActivatePlayer);
    LevelScript::outcome(t, "MissionComplete", &LevelScript::MissionComplete);
    LevelScript::outcome(t, "GameOver", &LevelScript::GameOver);
}

void Level22Manager::start() {
    LevelScript::start();
    invokeRepeating(&Level22Manager::CheckValues, 0.1f, 0.2f);
    // ActivatePlayer does not test `once`, so an earlier outcome does not by itself hold back the
    // swap.
    invoke(&Level22Manager::ActivatePlayer, 20.0f);
}

void Level22Manager::onTriggerEnter(Collider& other) {
    if (once && other.gameObject().tag() == "Friend") {
        glassOff();
        freeze();
        playCompleteSound();
        invoke(&Level22Manager::MissionComplete, 5.0f);
        // Also shuts out CheckValues, so a friend lost during the 5 s wait does not turn the win
        // into a loss.
        once = false;
    }
}

void Level22Manager::CheckValues() {
    if (!isActiveAndEnabled())
        return;
    if (once && GameManager::friendKilled >= FriendNum)
        loseLater();
}

void Level22Manager::ActivatePlayer() {
    // Rig and camera are tested separately, so one unset reference does not keep the other from
    // switching.
    if (GameObject* rig = Player.get())
        rig->setActive(true);
    if (GameObject* intro = cam.get())
        intro->setActive(false);
}

void Level22Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (!Player)
        out.emplace_back("Player");
    if (!cam)
        out.emplace_back("cam");
}

} // namespace kv
