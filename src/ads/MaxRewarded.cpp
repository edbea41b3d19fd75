/*
 * Keeps a rewarded video loaded and pays the stored callback when the network reports a reward.
 * Close and reward may arrive in either order: the hidden event lowers open_ but leaves reward_,
 * which is replaced at the next ready show and dropped on a display failure. Failed loads are
 * repeated through the manager after the delay retry_ gives.
 */
#include "ads/MaxRewarded.h"

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/ads/AdNetworks.h"

namespace kv {

namespace {
using RCS = RemoteConfigurationSetting;
}

MaxRewarded::MaxRewarded(Ads_Manager& manager)
    : m_(manager), retry_(manager.rewardedRetryAttempt) {}

void MaxRewarded::setUp() {
    MaxNetwork* max = AdNetworks::max();
    Log::info("Initial Reward AppLovin");
    MaxAdEvents e;
    e.onAdLoaded = [this](const std::string&, const MaxAdInfo&) {
        Log::info("Rewarded ad loaded");
        retry_.succeeded();
    };
    e.onAdLoadFailed = [this](const std::string&, const MaxErrorInfo& err) {
        const float delay = retry_.failed();
        Log::info(std::string("Rewarded ad failed to load with error code: ") +
                  maxErrorCodeName(err.code));
        m_.invoke(&Ads_Manager::LoadRewardedVideo, delay);
    };
    e.onAdDisplayFailed = [this](const std::string&, const MaxErrorInfo& err, const MaxAdInfo&) {
        Log::info(std::string("Rewarded ad failed to display with error code: ") +
                  maxErrorCodeName(err.code));
        open_ = false;
        // The video never played, so no later report may find its callback and pay it.
        reward_.reset();
        load();
    };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("Rewarded ad clicked");
        Ads_Manager::OppenApp_Not_Shown = true;
    };
    e.onAdHidden = [this](const std::string&, const MaxAdInfo&) {
        Log::info("Rewarded ad dismissed");
        open_ = false; // reward_ stays for a report that comes after the close
        Ads_Manager::OppenApp_Not_Shown = true;
        load();
        m_.ShowAoopenInterClose();
    };
    // The only place that pays: a video closed without this event gives the player nothing.
    e.onAdReceivedReward = [this](const std::string&, const MaxReward&, const MaxAdInfo&) {
        Log::info("Rewarded ad received reward");
        Time::setTimeScale(1.0f);
        m_.rewards().pay(reward_);
    };
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        m_.reportRevenue(unit, info);
    };
    max->addEvents(MaxAdFormat::Rewarded, &m_, std::move(e));
    load();
}

// Tests neither a remote switch nor RemoveAds, so videos stay available to players who removed the
// ads.
void MaxRewarded::load() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !Ads_Manager::online())
        return;
    Log::info("Load Reward AppLovin");
    max->loadAd(MaxAdFormat::Rewarded, m_.MAX_ID.LovinRewarded);
}

// Offline, or with no video ready, the manager's EnableNoAdLoaded is called. A call made while a
// video is on screen is ignored and its callback dropped.
void MaxRewarded::show(RewardUserDelegate callback, bool mayFallBack) {
    if (!Ads_Manager::online()) {
        m_.EnableNoAdLoaded();
        return;
    }
    // The ad covers the screen; only code can ask again meanwhile.
    if (open_)
        return;
    Log::info("Reward AppLovin Show Call");
    MaxNetwork* max = AdNetworks::max();
    if (max && max->isAdReady(MaxAdFormat::Rewarded, m_.MAX_ID.LovinRewarded)) {
        Ads_Manager::OppenApp_Not_Shown = true;
        Log::info("Reward AppLovin Will Display");
        open_ = true;
        // Stored before showAd, so the callback is in place for whichever event comes first.
        reward_ = m_.rewards().store(std::move(callback));
        max->showAd(MaxAdFormat::Rewarded, m_.MAX_ID.LovinRewarded);
        return;
    }
    Log::info("Reward AppLovin Not Loaded");
    m_.EnableNoAdLoaded();
    load();
    // The callback is still intact here, because the branch that moved it has returned. False
    // stops AdMob from passing the request back.
    if (mayFallBack && m_.sw(&RCS::RewardedMaxMissAdmob))
        m_.admobRewarded().show(std::move(callback), false);
}

} // namespace kv
