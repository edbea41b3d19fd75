/*
 * Fails the mission on the first contact with a body of the chosen tag. Solid collisions and
 * trigger overlaps both lead to reached(), and `once` lets only the first matching body through.
 * It raises the shared stop flags, destroys the body through its enemy seam and sets GameOver
 * without a delay.
 */
#include "mission/LevelCompleteTrigger.h"

#include "game/IEnemyUnit.h"
#include "game/MissionStops.h"
#include "game/Seams.h"
#include "mission/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace kv {

KV_REGISTER(LevelCompleteTrigger) {
    t.require<Collider>();
    t.about("fails the mission when the first body of its tag meets it, stopping the fighting");
    KV_FIELD(Tag, "tag of the body whose contact fails the mission");
    KV_FIELD(TypingMenu, "the objective panel, hidden when it fires");
    KV_FIELD(once, "true until it has fired");
}

void LevelCompleteTrigger::start() {
    // Replaces whatever value the registered field was given, so the trigger starts armed.
    once = true;
}

void LevelCompleteTrigger::onCollisionEnter(const Collision& collision) {
    reached(collision.gameObject);
}

void LevelCompleteTrigger::onTriggerEnter(Collider& other) {
    reached(&other.gameObject());
}

void LevelCompleteTrigger::reached(GameObject* body) {
    if (!body || !once || body->tag() != Tag)
        return;
    if (GameObject* panel = TypingMenu.get())
        panel->setActive(false);
    MissionStops::once = false;
    MissionStops::stop = true;
    MissionStops::StopAll = true;
    // A body without the seam is only logged; the mission still fails below.
    if (IEnemyUnit* enemy = Seams::on<IEnemyUnit>(*body))
        enemy->Destroy_Me();
    else
        Log::error("[LevelCompleteTrigger] " + body->name() +
                   " reached the trigger without an enemy unit to destroy");
    once = false;
    GameManager::GameOver = true;
}

} // namespace kv
