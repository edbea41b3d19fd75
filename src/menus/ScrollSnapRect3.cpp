/*
 * Opens the shared carousel on the page whose index is stored under MessileSelected.
 */
#include "menus/ScrollSnapRect3.h"

#include "game/ProgressKeys.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(ScrollSnapRect3) {}

int ScrollSnapRect3::storedStartPage() const {
    return Prefs::getInt(keys::MessileSelected);
}

} // namespace kv
