/*
 * Takes one AdMob interstitial at a time through load, show and close, sharing the ad pointer and
 * status with the manager. load() sends a request only when no ad is ready, loading or on screen,
 * and its callback stores the ad and registers the events. show() displays a ready ad; otherwise
 * it starts a load and may pass the request on to MAX. Closing an ad loads the next.
 */
#include "ads/AdmobInterstitial.h"

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AdNetworks.h"

namespace kv {

namespace {
using RCS = RemoteConfigurationSetting;
}

void AdmobInterstitial::load() {
    AdmobNetwork* admob = AdNetworks::admob();
    // The ad on screen is never destroyed for a new one: it would report neither its close
    // nor its reward. Its close loads the next.
    if (!admob || !m_.isAdmobInitialized || open_)
        return;
    std::shared_ptr<AdmobFullScreenAd>& ad = m_.interstitialAd;
    // A status of NoInventory does not block, so the next call after a failed load sends a new
    // request.
    if ((ad && ad->canShowAd()) || Ads_Manager::iAdStatus == AdLoadingStatus::Loading ||
        Ads_Manager::adsStatus == AdType::NoAds || !Ads_Manager::online() ||
        Ads_Manager::adsRemoved())
        return;
    Log::info("QZ >> Admob: inter ad :LoadRequest");
    // Set before loadAd(), so that a result delivered during that call is not overwritten with
    // Loading.
    Ads_Manager::iAdStatus = AdLoadingStatus::Loading;
    if (ad) {
        ad->destroy();
        ad.reset();
        Log::info("QZ >> Admob:Interstitial Ad Destroyed.");
    }
    admob->loadAd(AdmobFormat::Interstitial, m_.ADMOB_ID.ADMOB_INTERTITIAL_AD_ID, {}, &m_,
                  [this](std::shared_ptr<AdmobFullScreenAd> loaded,
                         const std::optional<AdmobAdError>& error) {
                      if (error) {
                          Ads_Manager::iAdStatus = AdLoadingStatus::NoInventory;
                          Log::info("QZ >> Admob:Interstitial Ad failed to load with error: " +
                                    error->message);
                          return;
                      }
                      if (!loaded) {
                          Ads_Manager::iAdStatus = AdLoadingStatus::NoInventory;
                          Log::info("QZ >> Admob:Interstitial Ad failed to load.");
                          return;
                      }
                      Ads_Manager::iAdStatus = AdLoadingStatus::Loaded;
                      Log::info("QZ >> Admob:Interstitial Ad loaded.");
                      // From here show() can find the ad; the manager's pointer also keeps it
                      // alive after this callback returns.
                      m_.interstitialAd = loaded;
                      AdmobFullScreenEvents e;
                      e.onAdFullScreenContentOpened = [] {
                          Ads_Manager::iAdStatus = AdLoadingStatus::NotLoaded;
                          Log::info("QZ >> Admob:Interstitial Ad open.");
                      };
                      // The order matters: load() returns at once while open_ is set, and it may
                      // set the status to Loading, which a later reset to NotLoaded would wipe
                      // out.
                      e.onAdFullScreenContentClosed = [this] {
                          Ads_Manager::iAdStatus = AdLoadingStatus::NotLoaded;
                          open_ = false;
                          load();
                          Log::info("QZ >> Admob: Interstitial Ad closed.");
                          Ads_Manager::OppenApp_Not_Shown = true;
                          m_.ShowAppOpenInterAdmobClose();
                      };
                      e.onAdImpressionRecorded = [] {
                          Log::info("QZ >> Admob:Interstitial Ad recorded an impression.");
                      };
                      e.onAdClicked = [] {
                          Log::info("QZ >> Admob:Interstitial Ad recorded a click.");
                          Ads_Manager::OppenApp_Not_Shown = true;
                      };
                      // Clearing open_ lets show() and load() work again after a failed show. No
                      // load starts here; the next show() requests one if the ad cannot be shown.
                      e.onAdFullScreenContentFailed = [this](const AdmobAdError& err) {
                          open_ = false;
                          Log::info("QZ >> Admob:Interstitial Ad failed to show with error: " +
                                    err.message);
                      };
                      e.onAdPaid = [](const AdmobAdValue& v) {
                          Ads_Manager::logPaid("Interstitial ad received a paid event.", v);
                      };
                      loaded->addEvents(&m_, std::move(e));
                  });
}

void AdmobInterstitial::show(bool mayFallBack) {
    if (!m_.admobReady() || Ads_Manager::adsRemoved() || !m_.sw(&RCS::AdmobIntertital) || open_)
        return;
    if (!Ads_Manager::online()) {
        Log::info("QZ >> Admob:iad:ShowCall:Offline");
        return;
    }
    Log::info("QZ >> Admob:iad:ShowCall");
    std::shared_ptr<AdmobFullScreenAd>& ad = m_.interstitialAd;
    if (ad && ad->canShowAd()) {
        Ads_Manager::OppenApp_Not_Shown = true;
        Log::info("QZ >> Admob:iad:WillDisplay");
        // Set before the call, because a close or failure event may clear it while show() is still
        // running.
        open_ = true;
        ad->show();
        return;
    }
    Log::info("QZ >> Admob:Interstitial Ad No Inventory.");
    // The load prepares an ad for a later show and is not waited for. This request goes to MAX
    // only if the caller allows it and the InterAdmobMissMax switch is on.
    load();
    if (mayFallBack && m_.sw(&RCS::InterAdmobMissMax))
        m_.maxInterstitial().show(false);
}

} // namespace kv
