/*
 * Reads the money amount afresh on each call, so the base's repeated refresh shows changes.
 */
#include "mission/SetMoneyText.h"

#include "game/ProgressKeys.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SetMoneyText) {
    KV_FIELD(myText);
}

std::string SetMoneyText::valueText() const {
    return std::to_string(Prefs::getInt(keys::Money));
}

} // namespace kv
