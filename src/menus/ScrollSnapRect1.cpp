/*
 * Opens the shared carousel on the page whose index is stored under DroneSelected.
 */
#include "menus/ScrollSnapRect1.h"

#include "game/ProgressKeys.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(ScrollSnapRect1) {}

int ScrollSnapRect1::storedStartPage() const {
    return Prefs::getInt(keys::DroneSelected);
}

} // namespace kv
