/*
 * Turns a bomber's death into a countdown: start subscribes to the event, each event starts its
 * own routine, and the routine lowers Count once a second.
 */
#include "mission/Level31Manager.h"

#include "mission/GameManager.h"

namespace kv {

KV_REGISTER(Level31Manager) {
    t.about("bomber countdown script: when a bomber dies, counts down from Count and fails the "
            "mission at 0");
    KV_FIELD(Count, "countdown start (unit: s)");
    KV_FIELD(StartTimerMenu, "the countdown panel");
    KV_FIELD(Timer_Text, "shows the countdown number");
    KV_OP(StartTimer);
}

void Level31Manager::start() {
    LevelScript::start();
    bomberDied_ = EventConnection<>(OneBomber_is_Dead_Event, [this] { StartTimer(); });
}

void Level31Manager::onDisable() {
    // The handler captures this, so the connection is cut before an event can reach a disabled
    // script.
    bomberDied_.disconnect();
}

void Level31Manager::StartTimer() {
    startRoutine(countdown());
}

Routine Level31Manager::countdown() {
    // Two bombers' countdowns share `Count`, so a second one speeds the first up.
    while (Count > 0) {
        // Tested before the decrement, so the loss falls in the step that shows 0. A lone
        // countdown from 10 shows 9 first and 0 about 9 s later.
        if (Count == 1) {
            GameManager::GameOver = true;
            stopEnemies();
        }
        --Count;
        if (Text* text = Timer_Text.get())
            text->setText(std::to_string(Count));
        if (Menu* panel = StartTimerMenu.get())
            panel->gameObject().setActive(true);
        co_await WaitForSeconds{1.0f};
    }
}

void Level31Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (!StartTimerMenu)
        out.emplace_back("StartTimerMenu");
    if (!Timer_Text)
        out.emplace_back("Timer_Text");
}

} // namespace kv
