/*
 * Carries the shared half of a level script: start-up, the timed panel and offer, and the steps
 * that end a mission. A script's update typically tests its condition while `once` is true, runs
 * steps from here, schedules a call that sets a GameManager flag, and clears `once`. The stop
 * flags live in MissionStops rather than in the script, so the steps that set them are static. The
 * `parts_` mask decides which references are checked and whether the panel timer runs.
 */
#include "mission/LevelScript.h"

#include "game/IObjectiveEnemy.h"
#include "game/MissionStops.h"
#include "game/ProgressKeys.h"
#include "game/Seams.h"
#include "mission/GameManager.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(LevelScript) {}

namespace {
// The basic lock limit; the offer is for players who have not bought more.
constexpr int kBasicLockLimit = 3;
} // namespace

void LevelScript::start() {
    once = true;
    // A scene without its panels or units still runs; the content check refuses it, and
    // this names the gap on a hand-made scene.
    for (const std::string& field : unsetReferences())
        Log::warning("[" + type().name() + "] " + field + " is not set on " + gameObject().name());
    if (parts_ & TypingPanelTimer)
        TurnOffTypingMenu();
}

void LevelScript::OffTypingMenu() {
    if (GameObject* panel = TypingMenu.get())
        panel->setActive(false);
}

void LevelScript::TurnOffTypingMenu() {
    invoke(&LevelScript::OffTypingMenu, 5.0f);
}

void LevelScript::shootBtnPopup() {
    // `once3` is spent only when the offer is scheduled: a stored limit of 3 uses it up, a limit
    // of 4 leaves it set for a later call.
    if (Prefs::getInt(keys::TargetsValue) <= kBasicLockLimit && once3) {
        invoke(&LevelScript::ShowTargetLockMenu, 10.0f);
        once3 = false;
    }
}

void LevelScript::ShowTargetLockMenu() {
    if (Menu* offer = IncreaseTargetMenu.get())
        offer->gameObject().setActive(true);
}

void LevelScript::LevelComplete() {
    GameManager::LevelCleared = true;
}

void LevelScript::MissionComplete() {
    GameManager::LevelCleared = true;
}

void LevelScript::LevelClear() {
    GameManager::LevelCleared = true;
}

void LevelScript::GameOver() {
    GameManager::GameOver = true;
}

std::vector<std::string> LevelScript::unsetReferences() const {
    std::vector<std::string> out;
    if ((parts_ & (TypingPanel | TypingPanelTimer)) && !TypingMenu)
        out.emplace_back("TypingMenu");
    if ((parts_ & (CompleteSound | FailSound)) && !SoundSource)
        out.emplace_back("SoundSource");
    if ((parts_ & Offer) && !IncreaseTargetMenu)
        out.emplace_back("IncreaseTargetMenu");
    addUnsetReferences(out);
    return out;
}

void LevelScript::stopEnemies() {
    MissionStops::StopAll = true;
}

void LevelScript::stopRocketShooters() {
    MissionStops::stop = true;
}

void LevelScript::glassOff() {
    // This is the MissionStops flag, not the script's own `once`.
    MissionStops::once = false;
}

void LevelScript::stopAudio() {
    // The source on this object, which need not be SoundSource.
    if (auto* own = getComponent<AudioSource>())
        own->stop();
}

void LevelScript::hideTyping() {
    OffTypingMenu();
}

void LevelScript::playCompleteSound() {
    if (AudioSource* source = SoundSource.get())
        source->playOneShot(LevelCompleteSound);
}

void LevelScript::playGameOverSound() {
    if (AudioSource* source = SoundSource.get())
        source->playOneShot(GameOverSound);
}

void LevelScript::winLater(void (LevelScript::*call)()) {
    freeze();
    hideTyping();
    playCompleteSound();
    invoke(call, 5.0f);
    // Without this the next update could see the same condition and schedule the outcome again.
    once = false;
}

void LevelScript::loseLater() {
    freeze();
    hideTyping();
    playGameOverSound();
    // GameOver is virtual, so a call through this pointer runs a script's override.
    invoke(&LevelScript::GameOver, 5.0f);
    once = false;
}

IObjectiveEnemy* LevelScript::enemyOf(const Ref<Component>& enemy) {
    Component* c = enemy.get();
    if (!c)
        return nullptr;
    if (auto* seam = dynamic_cast<IObjectiveEnemy*>(c))
        return seam;
    return Seams::on<IObjectiveEnemy>(c->gameObject());
}

bool LevelScript::destroyed(const Ref<Component>& enemy) {
    // The order matters: an unset reference must not win the mission, so it is ruled out before an
    // empty one that has an id is read as a removed enemy. A live object without an enemy unit
    // does not count as destroyed.
    if (enemy.id().empty())
        return false;
    if (!enemy)
        return true;
    IObjectiveEnemy* unit = enemyOf(enemy);
    return unit && unit->isDestroyed();
}

bool LevelScript::unusable(const Ref<Component>& enemy) {
    if (enemy.id().empty())
        return true;
    // A reference whose object is gone is still usable, since destroyed() reads it as a kill.
    return enemy && !enemyOf(enemy);
}

const GameObject* LevelScript::objectOf(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c ? &c->gameObject() : nullptr;
}

} // namespace kv
