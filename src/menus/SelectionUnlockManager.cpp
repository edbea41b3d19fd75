/*
 * Passes unlock requests on to the selector of each item kind, which does the marking itself.
 * Missiles also have a store key of their own, written here.
 */
#include "menus/SelectionUnlockManager.h"

#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SelectionUnlockManager) {
    KV_FIELD(droneSelection);
    KV_FIELD(miniGunSelection);
    KV_FIELD(missileSelection);
    KV_OP(UnlockAllDrones);
    KV_OP(UnlockAllMiniGuns);
    KV_OP(UnlockAllMissiles);
    KV_OP(UnlockEverything);
}

void SelectionUnlockManager::awake() {
    SingleInstance::claim(Instance, *this);
}

// Ownership is recorded through the selector alone, so without one nothing is unlocked and a
// warning is logged.
void SelectionUnlockManager::UnlockAllDrones() {
    if (!droneSelection) {
        Log::warning("[SelectionUnlockManager] DroneSelection reference not assigned.");
        return;
    }
    droneSelection->UnlockAll();
    Log::info("[SelectionUnlockManager] All drones unlocked.");
}

void SelectionUnlockManager::UnlockAllMiniGuns() {
    if (!miniGunSelection) {
        Log::warning("[SelectionUnlockManager] MiniGunSelection reference not assigned.");
        return;
    }
    miniGunSelection->UnlockAll();
    Log::info("[SelectionUnlockManager] All mini-guns unlocked.");
}

void SelectionUnlockManager::UnlockAllMissiles() {
    // Written and saved before the selector is looked at, so this key is set even where no missile
    // selector is assigned.
    Prefs::setInt(MissileLockKey, 1);
    Prefs::save();
    if (missileSelection)
        missileSelection->UnlockAll();
    Log::info("[SelectionUnlockManager] All missiles unlocked.");
}

void SelectionUnlockManager::UnlockEverything() {
    // Each call deals with its own missing selector, so one that is absent does not hold up the
    // others.
    UnlockAllDrones();
    UnlockAllMiniGuns();
    UnlockAllMissiles();
    Log::info("[SelectionUnlockManager] Everything unlocked.");
}

} // namespace kv
