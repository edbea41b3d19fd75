/*
 * Stands in for an ad service without calling any network: showing an ad only writes a log line,
 * while a rewarded video pays straight into the stored coins and money.
 */
#include "ads/AdsManager_OLD.h"

#include "game/LegacyAdFacade.h"
#include "game/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(AdsManager_OLD) {
    KV_OP(ShowAd);
    KV_OP(ShowAdmobInterstitial);
    KV_OP(ShowRewardedVideo);
    // A static function is handed over, so the facade can call it without holding an instance.
    LegacyAdFacade::install(&AdsManager_OLD::ShowAdOnFacade);
}

void AdsManager_OLD::start() {
    gameObject().keepThroughSceneChanges();
    Log::info("[AdsManager] Running in no-op stub mode. All ad SDK calls are disabled.");
    admobAdLoaded = false;
}

void AdsManager_OLD::ShowAd() {
    ShowAdOnFacade();
}

void AdsManager_OLD::ShowAdOnFacade() {
    Log::info("[AdsManager] ShowAd \u2014 no-op stub.");
}

void AdsManager_OLD::ShowAdmobInterstitial() {
    Log::info("[AdsManager] ShowAdmobInterstitial \u2014 no-op stub.");
}

void AdsManager_OLD::ShowRewardedVideo() {
    // Payments add up: two calls starting from 10 coins end at 16.
    Prefs::setInt(keys::Coins, Prefs::getInt(keys::Coins) + 3);
    Prefs::setInt(keys::Money, Prefs::getInt(keys::Money) + 300);
    Log::info("[AdsManager] Reward granted: +3 Coins, +300 Money.");
}

} // namespace kv
