/*
 * Turns four independent flags into calls on the manager taken in awake; without one, enabling
 * does nothing.
 */
#include "ads/Show_InterstitialAd.h"

#include "ads/Ads_Manager.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(Show_InterstitialAd) {
    KV_FIELD(isFirst);
    KV_FIELD(isSecond);
    KV_FIELD(isThird);
    KV_FIELD(isFourth);
}

void Show_InterstitialAd::awake() {
    mediation = Ads_Manager::instance;
}

void Show_InterstitialAd::onEnable() {
    Ads_Manager* m = mediation.get();
    if (!m)
        return;
    // With isFirst and isThird set, FirstMenuAd runs and then ThirdMenuAd.
    if (isFirst)
        m->FirstMenuAd();
    if (isSecond)
        m->SecondMenuAd();
    if (isThird)
        m->ThirdMenuAd();
    if (isFourth)
        m->FourthMenuAd();
}

} // namespace kv
