/*
 * Reads the coin count afresh on each call, so the base's repeated refresh shows changes.
 */
#include "mission/SetCoinsText.h"

#include "game/ProgressKeys.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SetCoinsText) {
    KV_FIELD(myText);
}

std::string SetCoinsText::valueText() const {
    return std::to_string(Prefs::getInt(keys::Coins));
}

} // namespace kv
