/*
 * Opens the shared carousel on the page whose index is stored under MiniGunSelected.
 */
#include "menus/ScrollSnapRect2.h"

#include "game/ProgressKeys.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(ScrollSnapRect2) {}

int ScrollSnapRect2::storedStartPage() const {
    return Prefs::getInt(keys::MiniGunSelected);
}

} // namespace kv
