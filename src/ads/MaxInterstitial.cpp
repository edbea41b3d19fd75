/*
 * Keeps an interstitial loaded and follows it from show to close. A failed load is repeated after
 * the delay retry_ gives, while a close or a failed display asks for the next ad at once. Both
 * show methods refuse while open_ is set, and only the hidden and display-failed events lower it.
 * A rewarded show leaves its callback in reward_ and raises the static interReward, which tells
 * the hidden event to pay.
 */
#include "ads/MaxInterstitial.h"

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/ads/AdNetworks.h"

namespace kv {

namespace {
using RCS = RemoteConfigurationSetting;
}

MaxInterstitial::MaxInterstitial(Ads_Manager& manager)
    : m_(manager), retry_(manager.interstitialRetryAttempt) {}

void MaxInterstitial::setUp() {
    MaxNetwork* max = AdNetworks::max();
    MaxAdEvents e;
    e.onAdLoaded = [this](const std::string&, const MaxAdInfo&) {
        Log::info("Interstitial loaded");
        retry_.succeeded();
    };
    e.onAdLoadFailed = [this](const std::string&, const MaxErrorInfo& err) {
        const float delay = retry_.failed();
        Log::info(std::string("Interstitial failed to load with error code: ") +
                  maxErrorCodeName(err.code));
        m_.invoke(&Ads_Manager::LoadMaxInterstitial, delay);
    };
    e.onAdDisplayFailed = [this](const std::string&, const MaxErrorInfo& err, const MaxAdInfo&) {
        Log::info(std::string("Interstitial failed to display with error code: ") +
                  maxErrorCodeName(err.code));
        open_ = false;
        // The interstitial never showed, so it carries no reward to a later one.
        Ads_Manager::interReward = false;
        reward_.reset();
        load();
    };
    e.onAdHidden = [this](const std::string&, const MaxAdInfo&) {
        open_ = false;
        // The flag separates a rewarded show from a plain one. It is lowered before paying, so the
        // close of a later plain interstitial pays nothing.
        if (Ads_Manager::interReward) {
            Log::info("Give Reward On Inter Dismissed");
            Ads_Manager::interReward = false;
            m_.rewards().pay(reward_);
            reward_.reset();
        }
        Log::info("Interstitial dismissed");
        // Sets normal speed whatever the scale was before the ad.
        Time::setTimeScale(1.0f);
        load();
        Ads_Manager::OppenApp_Not_Shown = true;
        // Comes last, when the reward is settled, open_ is down and the next load has been
        // requested.
        m_.ShowAoopenInterClose();
    };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("Interstitial Ad is Clicked");
        Ads_Manager::OppenApp_Not_Shown = true;
    };
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        m_.reportRevenue(unit, info);
    };
    max->addEvents(MaxAdFormat::Interstitial, &m_, std::move(e));
    load();
}

// A load refused here schedules no retry, since only a failed-load event does that; a later show
// that finds no ad asks again.
void MaxInterstitial::load() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !m_.sw(&RCS::AdInter) || !Ads_Manager::online())
        return;
    Log::info("Load Inters AppLovin");
    max->loadAd(MaxAdFormat::Interstitial, m_.MAX_ID.LovinInterstitial);
}

void MaxInterstitial::show(bool mayFallBack) {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !Ads_Manager::online() || Ads_Manager::adsRemoved() || !m_.sw(&RCS::AdInter) ||
        open_)
        return;
    Log::info("Inters AppLovin Show Call");
    if (max->isAdReady(MaxAdFormat::Interstitial, m_.MAX_ID.LovinInterstitial)) {
        Ads_Manager::OppenApp_Not_Shown = true;
        Log::info("Inters AppLovin Will Display");
        // Set before showAd: a display failure reported during the call must find it set and lower
        // it, or later shows would stay blocked.
        open_ = true;
        max->showAd(MaxAdFormat::Interstitial, m_.MAX_ID.LovinInterstitial);
        return;
    }
    Log::info("Inters AppLovin Not Loaded");
    load();
    // Passing false keeps the AdMob side from handing the request back when it has no ad either.
    if (mayFallBack && m_.sw(&RCS::InterMaxMissAdmob))
        m_.admobInterstitial().show(false);
}

// Has no fallback and does not test adsRemoved, unlike show. If no ad is ready the callback is
// dropped unpaid and only a load is requested.
void MaxInterstitial::showWithReward(RewardUserDelegate callback) {
    if (!Ads_Manager::online() || open_)
        return;
    Log::info("Rewarded Inters AppLovin Show Call");
    MaxNetwork* max = AdNetworks::max();
    if (max && max->isAdReady(MaxAdFormat::Interstitial, m_.MAX_ID.LovinInterstitial)) {
        Log::info("Rewarded Inters AppLovin Will Display");
        reward_ = m_.rewards().store(std::move(callback));
        Ads_Manager::interReward = true;
        open_ = true;
        max->showAd(MaxAdFormat::Interstitial, m_.MAX_ID.LovinInterstitial);
        return;
    }
    Log::info("Rewarded Inters AppLovin Not Loaded");
    load();
}

} // namespace kv
