#pragma once

#include "menus/ModelSelection.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"

namespace kv {

// Marks every item of one kind, or of all kinds, as owned in one step. One per run: a
// second copy (from a reloaded scene) removes its own object.
class SelectionUnlockManager : public Behaviour {
    KV_COMPONENT(SelectionUnlockManager, Behaviour)

public:
    static constexpr const char* MissileLockKey = "MessileLock";
    KV_RUN_VALUE(Ref<SelectionUnlockManager>, Instance, {});

    Ref<ModelSelection> droneSelection;
    Ref<ModelSelection> miniGunSelection;
    Ref<ModelSelection> missileSelection;

    void awake() override;

    void UnlockAllDrones();
    void UnlockAllMiniGuns();
    void UnlockAllMissiles();
    void UnlockEverything();
};

} // namespace kv
