/*
 * Joins two answers into one: ConsentAd must be stored as 1, and a form answer, when there is one,
 * can still refuse.
 */
#include "ads/PlayerConsent.h"

#include "game/ProgressKeys.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/store/Prefs.h"

namespace kv {

bool PlayerConsent::granted() {
    if (Prefs::getInt(keys::ConsentAd) != 1)
        return false;
    AdmobNetwork* admob = AdNetworks::admob();
    return !admob || admob->consentInformation().userConsent().value_or(true);
}

void PlayerConsent::tellMediationNetwork() {
    if (MaxNetwork* max = AdNetworks::max())
        max->setHasUserConsent(granted());
}

} // namespace kv
