/*
 * Loads and shows one AdMob rewarded video at a time and ties each showing to the record that pays
 * its requester. load() requests a video, and its callback stores it and registers the events.
 * show() captures the reward record in the network's reward callback, so payment does not depend
 * on what NotifyReward holds by then. Without a ready video it tells the manager, starts a load
 * and may hand the callback to MAX.
 */
#include "ads/AdmobRewarded.h"

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AdNetworks.h"

namespace kv {

namespace {
using RCS = RemoteConfigurationSetting;
}

void AdmobRewarded::load() {
    AdmobNetwork* admob = AdNetworks::admob();
    if (!admob || !m_.isAdmobInitialized || open_)
        return;
    std::shared_ptr<AdmobFullScreenAd>& ad = m_.rewardedAd;
    // Unlike the interstitial's gate, this one does not test adsRemoved(), so rewarded videos
    // still load when that is true.
    if ((ad && ad->canShowAd()) || Ads_Manager::rAdStatus == AdLoadingStatus::Loading ||
        Ads_Manager::adsStatus == AdType::NoAds || !Ads_Manager::online())
        return;
    Log::info("QZ >> Admob:rad:LoadRequest");
    if (ad) {
        ad->destroy();
        ad.reset();
        Log::info("QZ >> Admob: Rewarded Ad Destroyed.");
    }
    Ads_Manager::rAdStatus = AdLoadingStatus::Loading;
    admob->loadAd(
        AdmobFormat::Rewarded, m_.ADMOB_ID.ADMOB_REWARDED_AD_ID, {}, &m_,
        [this](std::shared_ptr<AdmobFullScreenAd> loaded,
               const std::optional<AdmobAdError>& error) {
            // Both kinds of failure end in NoInventory, which the gate in load() lets through, so
            // a later call can try again.
            if (error) {
                Ads_Manager::rAdStatus = AdLoadingStatus::NoInventory;
                Log::info("QZ >> Admob: Rewarded Ad failed to load with error: " + error->message);
                return;
            }
            if (!loaded) {
                Ads_Manager::rAdStatus = AdLoadingStatus::NoInventory;
                Log::info("QZ >> Admob: Rewarded Ad failed to load.");
                return;
            }
            Log::info("QZ >> Admob: Rewarded Ad loaded.");
            m_.rewardedAd = loaded;
            Ads_Manager::rAdStatus = AdLoadingStatus::Loaded;
            AdmobFullScreenEvents e;
            e.onAdFullScreenContentOpened = [] {
                Ads_Manager::rAdStatus = AdLoadingStatus::NotLoaded;
                Log::info("QZ >> Admob: Rewarded Ad opening.");
            };
            // open_ has to be cleared before load(), which would otherwise return without
            // requesting the next video.
            e.onAdFullScreenContentClosed = [this] {
                Ads_Manager::rAdStatus = AdLoadingStatus::NotLoaded;
                open_ = false;
                Ads_Manager::OppenApp_Not_Shown = true;
                Log::info("QZ >> Admob: Rewarded Ad closed.");
                load();
                m_.ShowAppOpenInterAdmobClose();
            };
            e.onAdImpressionRecorded = [] {
                Ads_Manager::rAdStatus = AdLoadingStatus::NotLoaded;
                Log::info("QZ >> Admob: Rewarded Ad recorded an impression.");
            };
            e.onAdClicked = [] {
                Log::info("QZ >> Admob: Rewarded Ad recorded a click.");
                Ads_Manager::OppenApp_Not_Shown = true;
            };
            e.onAdFullScreenContentFailed = [this](const AdmobAdError& err) {
                open_ = false;
                Log::info("QZ >> Admob: Rewarded Ad failed to show with error: " + err.message);
            };
            e.onAdPaid = [](const AdmobAdValue& v) {
                Ads_Manager::logPaid("Rewarded ad received a paid event.", v);
            };
            loaded->addEvents(&m_, std::move(e));
        });
}

void AdmobRewarded::show(RewardUserDelegate callback, bool mayFallBack) {
    if (!m_.admobReady() || open_)
        return;
    // Offline, the callback is dropped: it is neither stored nor passed on to MAX.
    if (!Ads_Manager::online()) {
        m_.EnableNoAdLoaded();
        return;
    }
    Log::info("QZ >> Admob:rad:ShowCall");
    // Copied and not moved, since store() or the MAX fallback below still needs the callback.
    Ads_Manager::NotifyReward = callback;
    std::shared_ptr<AdmobFullScreenAd>& ad = m_.rewardedAd;
    if (ad && ad->canShowAd()) {
        Log::info("QZ >> Admob: Rewarded Ad WillDisplay.");
        Ads_Manager::OppenApp_Not_Shown = true;
        // Set before the video is shown, so an event that arrives during that call can clear it.
        open_ = true;
        // This video's own reward: a report of it pays once, whenever it comes.
        std::shared_ptr<AdRewards::Pending> reward = m_.rewards().store(std::move(callback));
        // The lambda holds its own share of the record, so the record survives even if a later
        // store() replaces the current one.
        ad->show([this, reward](const AdmobReward&) {
            Log::info("QZ >> give reward to user after watching Rewarded Ad");
            m_.rewards().pay(reward);
        });
        return;
    }
    Log::info("QZ >> Admob: Rewarded Ad No Inventory.");
    m_.EnableNoAdLoaded();
    load();
    if (mayFallBack && m_.sw(&RCS::RewardedAdmobMissMax))
        m_.maxRewarded().show(std::move(callback), false);
}

} // namespace kv
