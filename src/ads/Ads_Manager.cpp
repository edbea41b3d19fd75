#include "ads/Ads_Manager.h"

#include "ads/MediationAdapterConsent.h"
#include "ads/PlayerConsent.h"
#include "ads/RemoteConfigurationSetting.h"
#include "game/ProgressKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/SystemInfo.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/analytics/AppsFlyer.h"
#include "platform/services/analytics/FirebaseAnalytics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace kv {

void AdmobId::describe(RecordBuilder<AdmobId>& r) {
    r.field("ADMOB_APP_ID", &AdmobId::ADMOB_APP_ID);
    r.field("ADMOB_BANNER_AD_ID", &AdmobId::ADMOB_BANNER_AD_ID);
    r.field("ADMOB_BANNER_AD_ID_2", &AdmobId::ADMOB_BANNER_AD_ID_2);
    r.field("ADMOB_MEDIUM_BANNER_AD_ID", &AdmobId::ADMOB_MEDIUM_BANNER_AD_ID);
    r.field("ADMOB_INTERTITIAL_AD_ID", &AdmobId::ADMOB_INTERTITIAL_AD_ID);
    r.field("ADMOB_REWARDED_AD_ID", &AdmobId::ADMOB_REWARDED_AD_ID);
    r.field("ADMOB_AppOpen_AD_ID", &AdmobId::ADMOB_AppOpen_AD_ID);
    r.field("ADMOB_AppOpen_AD_ID_2", &AdmobId::ADMOB_AppOpen_AD_ID_2);
    r.field("ADMOB_AppOpen_AD_ID_3", &AdmobId::ADMOB_AppOpen_AD_ID_3);
}

void MaxId::describe(RecordBuilder<MaxId>& r) {
    r.field("MaxSdkKey", &MaxId::MaxSdkKey);
    r.field("LovinBanner", &MaxId::LovinBanner);
    r.field("LovinBanner2", &MaxId::LovinBanner2);
    r.field("LovinMRec", &MaxId::LovinMRec);
    r.field("LovinInterstitial", &MaxId::LovinInterstitial);
    r.field("LovinRewarded", &MaxId::LovinRewarded);
    r.field("LovinAppOpen", &MaxId::LovinAppOpen);
}

KV_REGISTER(Ads_Manager) {
    KV_FIELD(remoteSetting);
    KV_FIELD(MAX_ID);
    KV_FIELD(ADMOB_ID);
    KV_FIELD(isShowBanner);
    KV_FIELD(isDoubleBannerBanner);
    KV_FIELD(_BannerPosition);
    KV_FIELD(_BannerPosition2);
    KV_FIELD(_MRecPosition);
    KV_FIELD(NoAdLoaded);
    KV_FIELD(_AdmobBannerSize);
    KV_FIELD(_AdmobBanner2Size);
    KV_FIELD(_AdmobBannerPos);
    KV_FIELD(_AdmobBanner2Pos);
    KV_FIELD(_AdmobMediumBannerPos);
    KV_FIELD(isAdmobBanner2Initialized);
    KV_OP(FirstMenuAd);
    KV_OP(SecondMenuAd);
    KV_OP(ThirdMenuAd);
    KV_OP(FourthMenuAd);
    KV_OP(FirstSplashAd);
    KV_OP(SecondSplashAd);
    KV_OP(ShowGenericInterstitial);
    KV_OP(ShowTimerInterstitial);
    KV_OP(LoadMaxInterstitial);
    KV_OP(ShowMaxInterstitial);
    KV_OP(LoadAdmobInterstitial);
    KV_OP(ShowAdmobInterstitial);
    KV_OP(ShowSmallBanner);
    KV_OP(ShowMediumBanner);
    KV_OP(HideMediumBanner);
    KV_OP(HideSmallBannerGameplay);
    KV_OP(RemoveAllAds);
    KV_OP(LoadRewardedVideo);
    KV_OP(LoadAdmobRewardedVideo);
    KV_OP(EnableNoAdLoaded);
    KV_OP(DisanleNoAd);
    KV_OP(LoadAppOpen);
    KV_OP(ShowAppOpen);
    KV_OP(LoadAdmobAppOpenAd);
    KV_OP(LoadAdmobAppOpenAd2);
    KV_OP(LoadAdmobAppOpenAd3);
    KV_OP(ShowAdmobAppOpenAd);
    KV_OP(ShowAdmobAppOpenAd2);
    KV_OP(ShowAdmobAppOpenAd3);
    KV_OP(InitializeMaxlovin);
}

namespace {
using RCS = RemoteConfigurationSetting;

std::string paidLine(const char* what, const AdmobAdValue& v) {
    return std::string(what) + " (currency: " + v.currencyCode +
           ", value: " + std::to_string(v.value);
}
} // namespace

Ads_Manager::Ads_Manager() = default;

void Ads_Manager::resetClassFields() {
    instance.reset();
    OppenApp_Not_Shown = false;
    NotifyReward = nullptr;
    TimeForAppOpenAds = kMinimumDate;
    TimeForInterAds = kMinimumDate;
    firstOpen = firstOpen2 = firstOpen3 = true;
    interReward = false;
    adsStatus = AdType::NoAds;
    smallBannerStatus = smallBanner2Status = mediumBannerStatus = AdLoadingStatus::NotLoaded;
    iAdStatus = rAdStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = isSmallBanner2Loaded = isMediumBannerLoaded = false;
}

// ---------------------------------------------------------------- gates and settings

const RemoteConfigurationSetting* Ads_Manager::settings() const {
    if (const RemoteConfigurationSetting* r = remoteSetting.get())
        return r;
    return RemoteConfigurationSetting::instance.get();
}

bool Ads_Manager::sw(bool RemoteConfigurationSetting::*flag) const {
    const RemoteConfigurationSetting* r = settings();
    return r && r->*flag;
}

bool Ads_Manager::online() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

bool Ads_Manager::adsRemoved() {
    return Prefs::getInt(keys::RemoveAds) == 1;
}

float Ads_Manager::retryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

// ---------------------------------------------------------------- lifecycle

void Ads_Manager::awake() {
    Application::setKeepScreenAwake(true);
    if (Ads_Manager* other = instance.get(); other && other != this) {
        // A reloaded start-up scene brings a second manager; the first one stays.
        World::current()->destroy(gameObject());
        return;
    }
    instance = this;
    isInstance_ = true;
    gameObject().keepThroughSceneChanges();

    if (SystemInfo::systemMemorySize() > 1024) {
        Log::info("QZ >> System Memory is greater than 1024, Showing Ads");
        adsStatus = AdType::Ads;
    } else {
        Log::info("QZ >> System Memory is less than or equal to 1024, Not Showing Ads");
        adsStatus = AdType::NoAds;
    }

    bannerSize = sizeOf(_AdmobBannerSize);
    banner2Size = sizeOf(_AdmobBanner2Size);
    mapPosition(_AdmobBannerPos, AdmobBannerPos);
    mapPosition(_AdmobBanner2Pos, AdmobBanner2Pos);
}

void Ads_Manager::start() {
    if (!isInstance_)
        return;
    OppenApp_Not_Shown = false;
    interReward = false;
    const int removeAds = Prefs::getInt(keys::RemoveAds);
    if (removeAds == 0)
        Log::info("Don't Purchase Remove ADs Yet");
    else if (removeAds == 1)
        Log::info("Purchase Remove ADs");
}

void Ads_Manager::onDisable() {
    if (!isInstance_)
        return;
    destroyAdmobSmallBanners();
    if (instance.get() == this && gameObject().isDestroyPending())
        instance.reset();
}

void Ads_Manager::destroyAdmobSmallBanners() {
    for (auto* view : {&banner, &banner2})
        if (*view) {
            (*view)->destroy();
            view->reset();
        }
    smallBannerStatus = smallBanner2Status = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = isSmallBanner2Loaded = false;
}

// ---------------------------------------------------------------- start-up

void Ads_Manager::setAdmobFormats(bool banner_, bool medium, bool inter, bool rewarded,
                                  bool appOpen) {
    isAdmobBanner = banner_;
    isAdmobMedium = medium;
    isAdmobInter = inter;
    isAdmobRewarded = rewarded;
    isAdmobAppOpen = appOpen;
}

void Ads_Manager::InitializeMaxlovin() {
    if (MaxNetwork* max = AdNetworks::max()) {
        PlayerConsent::tellMediationNetwork();
        Log::info("Initial Max AppLovin");
        max->setInitializedHandler(this, [this](const MaxSdkConfiguration&) {
            Log::info("InitSuccess");
            if (!online())
                return;
            setUpMax();
        });
        max->setSdkKey(MAX_ID.MaxSdkKey);
        max->initializeSdk();
    }
    InitializeAdmob();
}

void Ads_Manager::setUpMax() {
    if (!adsRemoved()) {
        if (!isAdmobBanner)
            setUpMaxBanners();
        if (!isAdmobAppOpen)
            setUpMaxAppOpen();
        if (!isAdmobMedium)
            setUpMaxMediumBanner();
        setUpMaxInterstitial();
    }
    setUpMaxRewarded();
}

void Ads_Manager::InitializeAdmob() {
    AdmobNetwork* admob = AdNetworks::admob();
    if (!admob)
        return;
    admob->initialize(this, [this](const AdmobInitializationStatus& status) {
        Log::info("QZ >> Admob:Initialized");
        for (const auto& [name, adapter] : status.adapterStatusMap) {
            if (adapter.initializationState == AdmobAdapterStatus::State::NotReady) {
                Log::info("QZ >> Adapter: " + adapter.description + " not ready.Name=" + name);
            } else {
                Log::info("QZ >> Adapter: " + name + " is initialized.");
                MediationAdapterConsent(name);
            }
        }
    });
}

void Ads_Manager::MediationAdapterConsent(const std::string& AdapterClassname) {
    kv::MediationAdapterConsent::run(*this, AdapterClassname);
}

// ---------------------------------------------------------------- revenue

void Ads_Manager::reportRevenue(const std::string& unit, const MaxAdInfo& info) {
    FirebaseAnalytics::logEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                  {"ad_source", info.networkName},
                                                  {"ad_unit_name", unit},
                                                  {"ad_format", info.adFormat},
                                                  {"value", info.revenue},
                                                  {"currency", std::string("USD")}});
    AdRevenue r;
    r.monetizationNetwork = info.networkName;
    r.mediationNetwork = "applovin_max";
    r.revenue = info.revenue;
    r.currency = "USD";
    r.additionalParams = {{"ad_unit", unit}, {"ad_type", info.adFormat}};
    AppsFlyer::logAdRevenue(r);
}

void Ads_Manager::logPaid(const char* what, const AdmobAdValue& value) {
    Log::info(paidLine(what, value));
}

// ---------------------------------------------------------------- MAX interstitial

void Ads_Manager::setUpMaxInterstitial() {
    MaxNetwork* max = AdNetworks::max();
    MaxAdEvents e;
    e.onAdLoaded = [this](const std::string&, const MaxAdInfo&) {
        Log::info("Interstitial loaded");
        interstitialRetryAttempt = 0;
    };
    e.onAdLoadFailed = [this](const std::string&, const MaxErrorInfo& err) {
        ++interstitialRetryAttempt;
        Log::info(std::string("Interstitial failed to load with error code: ") +
                  maxErrorCodeName(err.code));
        invoke("LoadMaxInterstitial", retryDelay(interstitialRetryAttempt));
    };
    e.onAdDisplayFailed = [this](const std::string&, const MaxErrorInfo& err, const MaxAdInfo&) {
        Log::info(std::string("Interstitial failed to display with error code: ") +
                  maxErrorCodeName(err.code));
        maxInterstitialOpen_ = false;
        // The interstitial never showed, so it carries no reward to a later one.
        interReward = false;
        interRewardPending_.reset();
        LoadMaxInterstitial();
    };
    e.onAdHidden = [this](const std::string&, const MaxAdInfo&) {
        maxInterstitialOpen_ = false;
        if (interReward) {
            Log::info("Give Reward On Inter Dismissed");
            interReward = false;
            pay(interRewardPending_);
            interRewardPending_.reset();
        }
        Log::info("Interstitial dismissed");
        Time::setTimeScale(1.0f);
        LoadMaxInterstitial();
        OppenApp_Not_Shown = true;
        ShowAoopenInterClose();
    };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("Interstitial Ad is Clicked");
        OppenApp_Not_Shown = true;
    };
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        reportRevenue(unit, info);
    };
    max->addEvents(MaxAdFormat::Interstitial, this, std::move(e));
    LoadMaxInterstitial();
}

void Ads_Manager::LoadMaxInterstitial() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !sw(&RCS::AdInter) || !online())
        return;
    Log::info("Load Inters AppLovin");
    max->loadAd(MaxAdFormat::Interstitial, MAX_ID.LovinInterstitial);
}

void Ads_Manager::ShowMaxInterstitial() {
    showMaxInterstitial(true);
}

void Ads_Manager::showMaxInterstitial(bool mayFallBack) {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !online() || adsRemoved() || !sw(&RCS::AdInter) || maxInterstitialOpen_)
        return;
    Log::info("Inters AppLovin Show Call");
    if (max->isAdReady(MaxAdFormat::Interstitial, MAX_ID.LovinInterstitial)) {
        OppenApp_Not_Shown = true;
        Log::info("Inters AppLovin Will Display");
        maxInterstitialOpen_ = true;
        max->showAd(MaxAdFormat::Interstitial, MAX_ID.LovinInterstitial);
        return;
    }
    Log::info("Inters AppLovin Not Loaded");
    LoadMaxInterstitial();
    if (mayFallBack && sw(&RCS::InterMaxMissAdmob))
        showAdmobInterstitial(false);
}

// ---------------------------------------------------------------- AdMob interstitial

void Ads_Manager::LoadAdmobInterstitial() {
    AdmobNetwork* admob = AdNetworks::admob();
    // The ad on screen is never destroyed for a new one: it would report neither its close
    // nor its reward. Its close loads the next.
    if (!admob || !isAdmobInitialized || admobInterstitialOpen_)
        return;
    if ((interstitialAd && interstitialAd->canShowAd()) || iAdStatus == AdLoadingStatus::Loading ||
        adsStatus == AdType::NoAds || !online() || adsRemoved())
        return;
    Log::info("QZ >> Admob: inter ad :LoadRequest");
    iAdStatus = AdLoadingStatus::Loading;
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
        Log::info("QZ >> Admob:Interstitial Ad Destroyed.");
    }
    admob->loadAd(
        AdmobFormat::Interstitial, ADMOB_ID.ADMOB_INTERTITIAL_AD_ID, {}, this,
        [this](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error) {
            if (error) {
                iAdStatus = AdLoadingStatus::NoInventory;
                Log::info("QZ >> Admob:Interstitial Ad failed to load with error: " +
                          error->message);
                return;
            }
            if (!ad) {
                iAdStatus = AdLoadingStatus::NoInventory;
                Log::info("QZ >> Admob:Interstitial Ad failed to load.");
                return;
            }
            iAdStatus = AdLoadingStatus::Loaded;
            Log::info("QZ >> Admob:Interstitial Ad loaded.");
            interstitialAd = ad;
            AdmobFullScreenEvents e;
            e.onAdFullScreenContentOpened = [] {
                iAdStatus = AdLoadingStatus::NotLoaded;
                Log::info("QZ >> Admob:Interstitial Ad open.");
            };
            e.onAdFullScreenContentClosed = [this] {
                iAdStatus = AdLoadingStatus::NotLoaded;
                admobInterstitialOpen_ = false;
                LoadAdmobInterstitial();
                Log::info("QZ >> Admob: Interstitial Ad closed.");
                OppenApp_Not_Shown = true;
                ShowAppOpenInterAdmobClose();
            };
            e.onAdImpressionRecorded = [] {
                Log::info("QZ >> Admob:Interstitial Ad recorded an impression.");
            };
            e.onAdClicked = [] {
                Log::info("QZ >> Admob:Interstitial Ad recorded a click.");
                OppenApp_Not_Shown = true;
            };
            e.onAdFullScreenContentFailed = [this](const AdmobAdError& err) {
                admobInterstitialOpen_ = false;
                Log::info("QZ >> Admob:Interstitial Ad failed to show with error: " + err.message);
            };
            e.onAdPaid = [](const AdmobAdValue& v) {
                logPaid("Interstitial ad received a paid event.", v);
            };
            ad->addEvents(this, std::move(e));
        });
}

void Ads_Manager::ShowAdmobInterstitial() {
    showAdmobInterstitial(true);
}

void Ads_Manager::showAdmobInterstitial(bool mayFallBack) {
    if (!admobReady() || adsRemoved() || !sw(&RCS::AdmobIntertital) || admobInterstitialOpen_)
        return;
    if (!online()) {
        Log::info("QZ >> Admob:iad:ShowCall:Offline");
        return;
    }
    Log::info("QZ >> Admob:iad:ShowCall");
    if (interstitialAd && interstitialAd->canShowAd()) {
        OppenApp_Not_Shown = true;
        Log::info("QZ >> Admob:iad:WillDisplay");
        admobInterstitialOpen_ = true;
        interstitialAd->show();
        return;
    }
    Log::info("QZ >> Admob:Interstitial Ad No Inventory.");
    LoadAdmobInterstitial();
    if (mayFallBack && sw(&RCS::InterAdmobMissMax))
        showMaxInterstitial(false);
}

// ---------------------------------------------------------------- placements

void Ads_Manager::placement(bool RemoteConfigurationSetting::*show,
                            bool RemoteConfigurationSetting::*admob) {
    if (!online() || adsRemoved())
        return;
    if (show && !sw(show))
        return;
    if (sw(admob))
        ShowAdmobInterstitial();
    else
        ShowMaxInterstitial();
}

void Ads_Manager::FirstMenuAd() {
    placement(&RCS::IsShowFirstIntertital, &RCS::AdmobIntertitalFirst);
}
void Ads_Manager::SecondMenuAd() {
    placement(&RCS::IsShowSecondIntertital, &RCS::AdmobIntertitalSecond);
}
void Ads_Manager::ThirdMenuAd() {
    placement(&RCS::IsShowThirdIntertital, &RCS::AdmobIntertitalThird);
}
void Ads_Manager::FourthMenuAd() {
    placement(&RCS::IsShowFourthIntertital, &RCS::AdmobIntertitalFourth);
}
void Ads_Manager::FirstSplashAd() {
    placement(&RCS::IsShowFirstSplashIntertital, &RCS::AdmobIntertitalFirstSplash);
}
void Ads_Manager::SecondSplashAd() {
    placement(&RCS::IsShowSecSplashIntertital, &RCS::AdmobIntertitalSecSplash);
}
void Ads_Manager::ShowTimerInterstitial() {
    placement(&RCS::IsShowTimerIntertital, &RCS::AdmobTimerIntertital);
}
void Ads_Manager::ShowGenericInterstitial() {
    placement(nullptr, &RCS::AdmobGenericIntertital);
}

bool Ads_Manager::isDealayCompleteForInterAds() {
    if (Prefs::getInt(keys::InterInterval) == 1)
        return true;
    Log::info("In Interval");
    const DateTime now = DeviceClock::utcNow();
    if (now.secondsSince(TimeForInterAds) > 15.0) {
        TimeForInterAds = now;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- rewarded

std::shared_ptr<Ads_Manager::PendingReward> Ads_Manager::storeReward(RewardUserDelegate callback) {
    NotifyReward = callback;
    currentReward_ = std::make_shared<PendingReward>();
    currentReward_->pay = std::move(callback);
    return currentReward_;
}

void Ads_Manager::pay(const std::shared_ptr<PendingReward>& reward) {
    if (!reward || reward->paid)
        return;
    reward->paid = true;
    if (reward == currentReward_)
        NotifyReward = nullptr; // used
    if (reward->pay)
        reward->pay();
}

void Ads_Manager::setUpMaxRewarded() {
    MaxNetwork* max = AdNetworks::max();
    Log::info("Initial Reward AppLovin");
    MaxAdEvents e;
    e.onAdLoaded = [this](const std::string&, const MaxAdInfo&) {
        Log::info("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    };
    e.onAdLoadFailed = [this](const std::string&, const MaxErrorInfo& err) {
        ++rewardedRetryAttempt;
        Log::info(std::string("Rewarded ad failed to load with error code: ") +
                  maxErrorCodeName(err.code));
        invoke("LoadRewardedVideo", retryDelay(rewardedRetryAttempt));
    };
    e.onAdDisplayFailed = [this](const std::string&, const MaxErrorInfo& err, const MaxAdInfo&) {
        Log::info(std::string("Rewarded ad failed to display with error code: ") +
                  maxErrorCodeName(err.code));
        maxRewardedOpen_ = false;
        maxReward_.reset();
        LoadRewardedVideo();
    };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("Rewarded ad clicked");
        OppenApp_Not_Shown = true;
    };
    e.onAdHidden = [this](const std::string&, const MaxAdInfo&) {
        Log::info("Rewarded ad dismissed");
        maxRewardedOpen_ = false; // maxReward_ stays for a report that comes after the close
        OppenApp_Not_Shown = true;
        LoadRewardedVideo();
        ShowAoopenInterClose();
    };
    e.onAdReceivedReward = [this](const std::string&, const MaxReward&, const MaxAdInfo&) {
        Log::info("Rewarded ad received reward");
        Time::setTimeScale(1.0f);
        pay(maxReward_);
    };
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        reportRevenue(unit, info);
    };
    max->addEvents(MaxAdFormat::Rewarded, this, std::move(e));
    LoadRewardedVideo();
}

void Ads_Manager::LoadRewardedVideo() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !online())
        return;
    Log::info("Load Reward AppLovin");
    max->loadAd(MaxAdFormat::Rewarded, MAX_ID.LovinRewarded);
}

void Ads_Manager::ShowRewardedVideo(RewardUserDelegate callback) {
    showMaxRewarded(std::move(callback), true);
}

void Ads_Manager::showMaxRewarded(RewardUserDelegate callback, bool mayFallBack) {
    if (!online()) {
        EnableNoAdLoaded();
        return;
    }
    // One MAX video at a time: the reward reports name no video, so they belong to the one
    // on screen. (The ad covers the screen; only code can ask again meanwhile.)
    if (maxRewardedOpen_)
        return;
    Log::info("Reward AppLovin Show Call");
    MaxNetwork* max = AdNetworks::max();
    if (max && max->isAdReady(MaxAdFormat::Rewarded, MAX_ID.LovinRewarded)) {
        OppenApp_Not_Shown = true;
        Log::info("Reward AppLovin Will Display");
        maxRewardedOpen_ = true;
        maxReward_ = storeReward(std::move(callback));
        max->showAd(MaxAdFormat::Rewarded, MAX_ID.LovinRewarded);
        return;
    }
    Log::info("Reward AppLovin Not Loaded");
    EnableNoAdLoaded();
    LoadRewardedVideo();
    if (mayFallBack && sw(&RCS::RewardedMaxMissAdmob))
        showAdmobRewarded(std::move(callback), false);
}

void Ads_Manager::LoadAdmobRewardedVideo() {
    AdmobNetwork* admob = AdNetworks::admob();
    if (!admob || !isAdmobInitialized || admobRewardedOpen_)
        return;
    if ((rewardedAd && rewardedAd->canShowAd()) || rAdStatus == AdLoadingStatus::Loading ||
        adsStatus == AdType::NoAds || !online())
        return;
    Log::info("QZ >> Admob:rad:LoadRequest");
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
        Log::info("QZ >> Admob: Rewarded Ad Destroyed.");
    }
    rAdStatus = AdLoadingStatus::Loading;
    admob->loadAd(
        AdmobFormat::Rewarded, ADMOB_ID.ADMOB_REWARDED_AD_ID, {}, this,
        [this](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error) {
            if (error) {
                rAdStatus = AdLoadingStatus::NoInventory;
                Log::info("QZ >> Admob: Rewarded Ad failed to load with error: " + error->message);
                return;
            }
            if (!ad) {
                rAdStatus = AdLoadingStatus::NoInventory;
                Log::info("QZ >> Admob: Rewarded Ad failed to load.");
                return;
            }
            Log::info("QZ >> Admob: Rewarded Ad loaded.");
            rewardedAd = ad;
            rAdStatus = AdLoadingStatus::Loaded;
            AdmobFullScreenEvents e;
            e.onAdFullScreenContentOpened = [] {
                rAdStatus = AdLoadingStatus::NotLoaded;
                Log::info("QZ >> Admob: Rewarded Ad opening.");
            };
            e.onAdFullScreenContentClosed = [this] {
                rAdStatus = AdLoadingStatus::NotLoaded;
                admobRewardedOpen_ = false;
                OppenApp_Not_Shown = true;
                Log::info("QZ >> Admob: Rewarded Ad closed.");
                LoadAdmobRewardedVideo();
                ShowAppOpenInterAdmobClose();
            };
            e.onAdImpressionRecorded = [] {
                rAdStatus = AdLoadingStatus::NotLoaded;
                Log::info("QZ >> Admob: Rewarded Ad recorded an impression.");
            };
            e.onAdClicked = [] {
                Log::info("QZ >> Admob: Rewarded Ad recorded a click.");
                OppenApp_Not_Shown = true;
            };
            e.onAdFullScreenContentFailed = [this](const AdmobAdError& err) {
                admobRewardedOpen_ = false;
                Log::info("QZ >> Admob: Rewarded Ad failed to show with error: " + err.message);
            };
            e.onAdPaid = [](const AdmobAdValue& v) {
                logPaid("Rewarded ad received a paid event.", v);
            };
            ad->addEvents(this, std::move(e));
        });
}

void Ads_Manager::ShowAdmobRewardedVideo(RewardUserDelegate callback) {
    showAdmobRewarded(std::move(callback), true);
}

void Ads_Manager::showAdmobRewarded(RewardUserDelegate callback, bool mayFallBack) {
    if (!admobReady() || admobRewardedOpen_)
        return;
    if (!online()) {
        EnableNoAdLoaded();
        return;
    }
    Log::info("QZ >> Admob:rad:ShowCall");
    NotifyReward = callback;
    if (rewardedAd && rewardedAd->canShowAd()) {
        Log::info("QZ >> Admob: Rewarded Ad WillDisplay.");
        OppenApp_Not_Shown = true;
        admobRewardedOpen_ = true;
        // This video's own reward: a report of it pays once, whenever it comes.
        std::shared_ptr<PendingReward> reward = storeReward(std::move(callback));
        rewardedAd->show([this, reward](const AdmobReward&) {
            Log::info("QZ >> give reward to user after watching Rewarded Ad");
            pay(reward);
        });
        return;
    }
    Log::info("QZ >> Admob: Rewarded Ad No Inventory.");
    EnableNoAdLoaded();
    LoadAdmobRewardedVideo();
    if (mayFallBack && sw(&RCS::RewardedAdmobMissMax))
        showMaxRewarded(std::move(callback), false);
}

void Ads_Manager::ShowInterstitial(RewardUserDelegate callback) {
    if (!online() || maxInterstitialOpen_)
        return;
    Log::info("Rewarded Inters AppLovin Show Call");
    MaxNetwork* max = AdNetworks::max();
    if (max && max->isAdReady(MaxAdFormat::Interstitial, MAX_ID.LovinInterstitial)) {
        Log::info("Rewarded Inters AppLovin Will Display");
        interRewardPending_ = storeReward(std::move(callback));
        interReward = true;
        maxInterstitialOpen_ = true;
        max->showAd(MaxAdFormat::Interstitial, MAX_ID.LovinInterstitial);
        return;
    }
    Log::info("Rewarded Inters AppLovin Not Loaded");
    LoadMaxInterstitial();
}

void Ads_Manager::EnableNoAdLoaded() {
    GameObject* notice = NoAdLoaded.get();
    if (!notice)
        return;
    if (notice->activeSelf())
        DisanleNoAd();
    notice->setActive(true);
    // Real seconds: a request from the paused game (clock at 1/100000) still sees it go.
    const int generation = ++noticeGeneration_;
    startRoutine([](Ads_Manager* self, int generation) -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        if (self->noticeGeneration_ == generation)
            self->DisanleNoAd();
    }(this, generation));
}

void Ads_Manager::DisanleNoAd() {
    ++noticeGeneration_; // cancels a pending hide
    if (GameObject* notice = NoAdLoaded.get())
        notice->setActive(false);
}

// ---------------------------------------------------------------- app-open, MAX

void Ads_Manager::setUpMaxAppOpen() {
    MaxNetwork* max = AdNetworks::max();
    MaxAdEvents e;
    e.onAdLoaded = [this](const std::string&, const MaxAdInfo&) {
        if (!firstOpen)
            return;
        firstOpen = false;
        Log::info("FirstOpen AppOpen Ad");
        if (sw(&RCS::FirstAppOpen))
            ShowAppOpen();
    };
    e.onAdHidden = [this](const std::string&, const MaxAdInfo&) { LoadAppOpen(); };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("AppOpen AD is Clicked");
    };
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        reportRevenue(unit, info);
    };
    max->addEvents(MaxAdFormat::AppOpen, this, std::move(e));
    LoadAppOpen();
}

void Ads_Manager::LoadAppOpen() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !sw(&RCS::AdAppopen) || !online() || adsRemoved())
        return;
    Log::info("Load AppOpen AppLovin");
    max->loadAd(MaxAdFormat::AppOpen, MAX_ID.LovinAppOpen);
}

void Ads_Manager::ShowAppOpen() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !online() || adsRemoved() || !sw(&RCS::AdAppopen))
        return;
    Log::info("AppOpen AppLovin Show Call");
    if (max->isAdReady(MaxAdFormat::AppOpen, MAX_ID.LovinAppOpen)) {
        Log::info("Ready To Show AppOpen AppLovin");
        max->showAd(MaxAdFormat::AppOpen, MAX_ID.LovinAppOpen);
    } else {
        LoadAppOpen();
    }
}

// ---------------------------------------------------------------- app-open, AdMob slots

struct Ads_Manager::AppOpenSlot {
    std::shared_ptr<AdmobFullScreenAd>* ad;
    DateTime* expiry;
    double timeout;
    bool* firstOpen;
    const std::string* unit;
    bool RemoteConfigurationSetting::*loadSwitch;
    bool RemoteConfigurationSetting::*firstSwitch;
    std::string tag; // "", "2", "3" in the log lines
};

Ads_Manager::AppOpenSlot Ads_Manager::slot(int k) {
    switch (k) {
    case 1:
        return {&appOpenAd2,
                &appOpenExpireTime2,
                APPOPEN_TIMEOUT2,
                &firstOpen2,
                &ADMOB_ID.ADMOB_AppOpen_AD_ID_2,
                &RCS::AdAppopen2,
                &RCS::FirstAppOpen2,
                "2"};
    case 2:
        return {&appOpenAd3,
                &appOpenExpireTime3,
                APPOPEN_TIMEOUT3,
                &firstOpen3,
                &ADMOB_ID.ADMOB_AppOpen_AD_ID_3,
                &RCS::AdAppopen3,
                &RCS::FirstAppOpen3,
                "3"};
    default:
        return {&appOpenAd,
                &appOpenExpireTime,
                APPOPEN_TIMEOUT,
                &firstOpen,
                &ADMOB_ID.ADMOB_AppOpen_AD_ID,
                &RCS::AdAppopen,
                &RCS::FirstAppOpen,
                ""};
    }
}

bool Ads_Manager::appOpenAvailable(int k) const {
    const auto& ad = k == 0 ? appOpenAd : k == 1 ? appOpenAd2 : appOpenAd3;
    const DateTime expiry = k == 0   ? appOpenExpireTime
                            : k == 1 ? appOpenExpireTime2
                                     : appOpenExpireTime3;
    return ad && ad->canShowAd() && DeviceClock::localNow().micros < expiry.micros;
}

void Ads_Manager::loadAppOpenSlot(int k) {
    AdmobNetwork* admob = AdNetworks::admob();
    if (k == 2)
        Log::info(" LoadAdmobAppOpenAd3 called  ");
    if (!admob || !isAdmobInitialized || appOpenAvailable(k) || adsStatus != AdType::Ads ||
        !online() || adsRemoved())
        return;
    AppOpenSlot s = slot(k);
    if (!sw(s.loadSwitch))
        return;
    Log::info("QZ >> Admob: AppOpen Ad" + s.tag + " : LoadRequest");
    if (k == 2)
        Log::info(" QZ >> LoadAdmobOpenAd3 ");
    if (*s.ad) {
        (*s.ad)->destroy();
        s.ad->reset();
    }
    admob->loadAd(
        AdmobFormat::AppOpen, *s.unit, {}, this,
        [this, k](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error) {
            AppOpenSlot s = slot(k);
            const std::string name = "QZ >> Admob: AppOpen Ad" + s.tag;
            const std::string lower = "QZ >> Admob: App open ad" + s.tag;
            if (error) {
                Log::info(name + " : failed to load with error: " + error->message);
                return;
            }
            if (!ad) {
                Log::info(name + " : failed to load : ");
                return;
            }
            Log::info(name + " : loaded. Please background the app and return.");
            if (*s.ad && *s.ad != ad)
                (*s.ad)->destroy(); // two loads crossed; the newer ad stays
            *s.ad = ad;
            *s.expiry = DeviceClock::localNow().plusSeconds(s.timeout);
            AdmobFullScreenEvents e;
            e.onAdFullScreenContentOpened = [name] { Log::info(name + " : opened : "); };
            e.onAdFullScreenContentClosed = [this, name, k] {
                Log::info(name + " : closed : ");
                loadAppOpenSlot(k);
            };
            e.onAdImpressionRecorded = [lower] { Log::info(lower + " recorded an impression : "); };
            e.onAdClicked = [lower] { Log::info(lower + " recorded a click : "); };
            e.onAdFullScreenContentFailed = [lower](const AdmobAdError& err) {
                Log::info(lower + " failed to show with error: " + err.message);
            };
            const std::string paid = "App open ad" + s.tag + " received a paid event.";
            e.onAdPaid = [paid](const AdmobAdValue& v) { logPaid(paid.c_str(), v); };
            ad->addEvents(this, std::move(e));
            if (*s.firstOpen) {
                *s.firstOpen = false;
                Log::info("FirstOpen AppOpen Ad" + s.tag);
                if (sw(s.firstSwitch))
                    showAppOpenSlot(k);
            }
        });
}

void Ads_Manager::showAppOpenSlot(int k) {
    if (!admobReady() || !online() || adsRemoved())
        return;
    AppOpenSlot s = slot(k);
    if (!sw(s.loadSwitch))
        return;
    const std::string name = "QZ >> Admob: AppOpen Ad" + s.tag;
    Log::info(name + ":ShowCall");
    if (appOpenAvailable(k)) {
        Log::info(name + ":WillDisplay");
        (*s.ad)->show();
    } else {
        Log::info(name + ": No Ad Loaded");
        loadAppOpenSlot(k);
    }
}

void Ads_Manager::LoadAdmobAppOpenAd() {
    loadAppOpenSlot(0);
}
void Ads_Manager::LoadAdmobAppOpenAd2() {
    loadAppOpenSlot(1);
}
void Ads_Manager::LoadAdmobAppOpenAd3() {
    loadAppOpenSlot(2);
}
void Ads_Manager::ShowAdmobAppOpenAd() {
    showAppOpenSlot(0);
}
void Ads_Manager::ShowAdmobAppOpenAd2() {
    showAppOpenSlot(1);
}
void Ads_Manager::ShowAdmobAppOpenAd3() {
    showAppOpenSlot(2);
}

void Ads_Manager::runAppOpenChain() {
    if (!isAdmobAppOpen) {
        ShowAppOpen();
        return;
    }
    ShowAdmobAppOpenAd();
    if (sw(&RCS::InGameAppOpen2))
        ShowAdmobAppOpenAd2();
    if (sw(&RCS::InGameAppOpen3))
        ShowAdmobAppOpenAd3();
}

void Ads_Manager::ShowAoopenInterClose() {
    if (sw(&RCS::InGameAppOpen) && sw(&RCS::InterMaxCloseAppOpen))
        runAppOpenChain();
}

void Ads_Manager::ShowAppOpenInterAdmobClose() {
    if (sw(&RCS::InGameAppOpen) && sw(&RCS::InterAdmobCloseAppOpen))
        runAppOpenChain();
}

bool Ads_Manager::isDealayCompleteForAppOpenAds() {
    if (DeviceClock::utcNow().secondsSince(TimeForAppOpenAds) > 10.0) {
        setTime1ForAds();
        return true;
    }
    return false;
}

void Ads_Manager::setTime1ForAds() {
    TimeForAppOpenAds = DeviceClock::utcNow();
}

void Ads_Manager::onApplicationFocus(bool focused) {
    if (!focused || !isInstance_)
        return;
    AudioListener::setPause(false);
    if (firstOpen)
        return;
    if (OppenApp_Not_Shown) {
        OppenApp_Not_Shown = false;
        return;
    }
    if (isDealayCompleteForAppOpenAds() && sw(&RCS::InGameAppOpen))
        runAppOpenChain();
}

// ---------------------------------------------------------------- banners, shared

AdmobAdSize Ads_Manager::sizeOf(BannerSize size) {
    switch (size) {
    case BannerSize::Smart:
        return AdmobAdSize::smartBanner();
    case BannerSize::LeaderBoard:
        return AdmobAdSize::leaderboard();
    case BannerSize::Adaptive:
        return AdmobAdSize::anchoredAdaptive(Screen::width());
    default:
        return AdmobAdSize::banner();
    }
}

bool Ads_Manager::mapPosition(BannerPos pos, AdmobAdPosition& out) {
    static constexpr AdmobAdPosition table[] = {
        AdmobAdPosition::Top,    AdmobAdPosition::TopLeft,    AdmobAdPosition::TopRight,
        AdmobAdPosition::Bottom, AdmobAdPosition::BottomLeft, AdmobAdPosition::BottomRight};
    const int i = static_cast<int>(pos);
    if (i < 0 || i > 5)
        return false;
    out = table[i];
    return true;
}

void Ads_Manager::SetBannerPos(BannerPos pos) {
    mapPosition(pos, AdmobBannerPos);
}

void Ads_Manager::SetBanner2Pos(BannerPos pos) {
    mapPosition(pos, AdmobBanner2Pos);
}

void Ads_Manager::ShowSmallBanner() {
    if (!online() || adsRemoved())
        return;
    if (sw(&RCS::AdmobBanner)) {
        ShowAdmobSmallBanner();
        ShowAdmobSmallBanner2();
    } else {
        ShowMaxSmallBanner();
        ShowMaxSmallBanner2();
    }
}

void Ads_Manager::ShowMediumBanner() {
    if (!online() || adsRemoved())
        return;
    if (sw(&RCS::AdmobMediumBanner))
        ShowAdmobMediumBanner();
    else
        ShowMaxMediumBanner();
}

void Ads_Manager::HideMediumBanner() {
    if (!online() || adsRemoved())
        return;
    if (sw(&RCS::AdmobMediumBanner))
        HideAdmobMediumBanner();
    else
        HideMaxMediumBanner();
}

void Ads_Manager::HideSmallBannerGameplay() {
    HideMaxSmallBanner2();
    HideAdmobSmallBanner2();
}

void Ads_Manager::RemoveAllAds() {
    HideMaxSmallBanner();
    HideMaxSmallBanner2();
    HideAdmobSmallBanner();
    HideAdmobSmallBanner2();
    HideMaxMediumBanner();
    HideAdmobMediumBanner();
}

// ---------------------------------------------------------------- banners, AdMob
// Units: 0 small banner, 1 second small banner, 2 medium rectangle.

namespace {
struct AdmobBannerUnit {
    const char* name; // in the log lines: "smallBanner", "smallBanner2", "mediumBanner"
    const char* paid; // the paid event's text
};
constexpr AdmobBannerUnit kAdmobUnits[] = {
    {"smallBanner", "Banner ad received a paid event."},
    {"smallBanner2", "Banner2 ad received a paid event."},
    {"mediumBanner", "mediumBanner received a paid event."},
};
} // namespace

void Ads_Manager::loadAdmobBanner(int unit) {
    AdmobNetwork* admob = AdNetworks::admob();
    if (!admob)
        return;
    std::shared_ptr<AdmobBannerView>& view = unit == 0   ? banner
                                             : unit == 1 ? banner2
                                                         : mediumbanner;
    AdLoadingStatus& status = unit == 0   ? smallBannerStatus
                              : unit == 1 ? smallBanner2Status
                                          : mediumBannerStatus;
    bool& loaded = unit == 0   ? isSmallBannerLoaded
                   : unit == 1 ? isSmallBanner2Loaded
                               : isMediumBannerLoaded;
    const std::string name = std::string("QZ >> Admob:") + kAdmobUnits[unit].name;

    if (!isAdmobInitialized || loaded || status == AdLoadingStatus::Loading ||
        adsStatus != AdType::Ads) {
        if (unit != 2)
            Log::info(name + ": No Request Generated");
        return;
    }
    bool on = false;
    switch (unit) {
    case 0:
        on = sw(&RCS::AdBanner);
        break;
    case 1:
        on = sw(&RCS::AdBanner2) && !sw(&RCS::AdBannerAdaptive);
        break;
    default:
        on = sw(&RCS::AdMrec);
    }
    if (!online() || adsRemoved() || !on)
        return;
    Log::info(name + ":LoadRequest");
    status = AdLoadingStatus::Loading;

    if (view) {
        view->destroy();
        view.reset();
        Log::info(unit == 2 ? std::string("QZ >> Admob: Medium Banner Ad Destroyed.")
                            : name + " : Destroyed");
    }
    if (unit == 2)
        view = admob->createBannerView(ADMOB_ID.ADMOB_MEDIUM_BANNER_AD_ID,
                                       AdmobAdSize::mediumRectangle(), _AdmobMediumBannerPos);
    else if (unit == 1)
        view = admob->createBannerView(ADMOB_ID.ADMOB_BANNER_AD_ID_2, banner2Size, AdmobBanner2Pos);
    else
        view = admob->createBannerView(ADMOB_ID.ADMOB_BANNER_AD_ID, bannerSize, AdmobBannerPos);
    if (!view)
        return;

    AdmobBannerEvents e;
    e.onBannerAdLoaded = [name, &status, &loaded] {
        Log::info(name + ":Loaded.");
        status = AdLoadingStatus::Loaded;
        loaded = true;
    };
    e.onBannerAdLoadFailed = [name, &status, &loaded](const AdmobAdError& err) {
        Log::info(name + ":NoInventory :: " + err.message);
        status = AdLoadingStatus::NoInventory;
        loaded = false;
    };
    e.onAdImpressionRecorded = [name] {
        Log::info(name + ":Displayed");
        Log::info(name + ":Displayed recorded an impression");
    };
    e.onAdClicked = [name] { Log::info(name + " : Click."); };
    e.onAdFullScreenContentOpened = [name] { Log::info(name + " : Opening."); };
    e.onAdFullScreenContentClosed = [name] { Log::info(name + " : Closed."); };
    const char* paid = kAdmobUnits[unit].paid;
    e.onAdPaid = [paid](const AdmobAdValue& v) { logPaid(paid, v); };
    view->addEvents(this, std::move(e));
    view->loadAd({});
    if (unit == 2 || !isShowBanner)
        view->hide();
}

void Ads_Manager::LoadAdmobSmallBanner() {
    loadAdmobBanner(0);
}
void Ads_Manager::LoadAdmobSmallBanner2() {
    loadAdmobBanner(1);
}
void Ads_Manager::LoadAdmobMediumBanner() {
    loadAdmobBanner(2);
}

void Ads_Manager::showAdmobBanner(int unit, const BannerPos* pos) {
    if (unit == 1 && !isAdmobBanner2Initialized)
        return;
    if (!isAdmobBannerInitialized || !admobReady() || !online() || adsRemoved())
        return;
    const bool on = unit == 0   ? sw(&RCS::AdBanner)
                    : unit == 1 ? sw(&RCS::AdBanner2) && !sw(&RCS::AdBannerAdaptive)
                                : sw(&RCS::AdMrec);
    if (!on)
        return;
    AdmobAdPosition& position = unit == 0 ? AdmobBannerPos : AdmobBanner2Pos;
    if (pos && unit != 2)
        mapPosition(*pos, position);
    std::shared_ptr<AdmobBannerView>& view = unit == 0   ? banner
                                             : unit == 1 ? banner2
                                                         : mediumbanner;
    if (unit == 2) {
        Log::info("QZ >> Admob:MediumBanner:ShowCall");
        if (!view) {
            Log::info("QZ >> Admob: MediumBanner: No Ad Loaded");
            LoadAdmobMediumBanner();
            return;
        }
        Log::info("QZ >> Admob:MediumBanner:WillDisplay");
        try {
            view->show();
        } catch (const std::exception& e) {
            Log::error(std::string("Medium Banner Error: ") + e.what());
        }
        return;
    }
    const std::string name = std::string("QZ >> Admob:") + kAdmobUnits[unit].name;
    Log::info(name + ":ShowCall");
    if (!view) {
        Log::info(name + ": No Ad Loaded");
        loadAdmobBanner(unit);
        return;
    }
    Log::info(name + ":Hide Previous");
    view->hide();
    Log::info(name + ":WillDisplay");
    view->show();
    view->setPosition(position);
}

void Ads_Manager::hideAdmobBanner(int unit) {
    std::shared_ptr<AdmobBannerView>& view = unit == 0   ? banner
                                             : unit == 1 ? banner2
                                                         : mediumbanner;
    if (!view)
        return;
    Log::info(unit == 2 ? std::string("QZ >> Admob:mediumbanner:Hide")
                        : std::string("QZ >> Admob:") + kAdmobUnits[unit].name + ":Hide");
    view->hide();
}

void Ads_Manager::ShowAdmobSmallBanner() {
    showAdmobBanner(0, nullptr);
}
void Ads_Manager::ShowAdmobSmallBanner(BannerPos pos) {
    showAdmobBanner(0, &pos);
}
void Ads_Manager::ShowAdmobSmallBanner2() {
    showAdmobBanner(1, nullptr);
}
void Ads_Manager::ShowAdmobSmallBanner2(BannerPos pos) {
    showAdmobBanner(1, &pos);
}
void Ads_Manager::ShowAdmobMediumBanner() {
    showAdmobBanner(2, nullptr);
}
void Ads_Manager::HideAdmobSmallBanner() {
    hideAdmobBanner(0);
}
void Ads_Manager::HideAdmobSmallBanner2() {
    hideAdmobBanner(1);
}
void Ads_Manager::HideAdmobMediumBanner() {
    hideAdmobBanner(2);
}

// ---------------------------------------------------------------- banners, MAX

void Ads_Manager::setUpMaxBanners() {
    MaxNetwork* max = AdNetworks::max();
    // One subscription for both small units: the events name the unit, so each flag follows
    // its own unit (a failure of the second banner leaves the first one's loaded flag alone).
    MaxAdEvents e;
    e.onAdLoaded = [this](const std::string& unit, const MaxAdInfo&) {
        Log::info("Banner ad loaded");
        if (unit == MAX_ID.LovinBanner2 && unit != MAX_ID.LovinBanner) {
            isBanner2Showing = true;
            if (isShowBanner)
                ShowMaxSmallBanner2();
            return;
        }
        isBannerShowing = true;
        if (isShowBanner)
            ShowMaxSmallBanner();
    };
    e.onAdLoadFailed = [this](const std::string& unit, const MaxErrorInfo& err) {
        Log::info(std::string("Banner ad failed to load with error code: ") +
                  maxErrorCodeName(err.code));
        (unit == MAX_ID.LovinBanner2 && unit != MAX_ID.LovinBanner ? isBanner2Showing
                                                                   : isBannerShowing) = false;
    };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("Banner ad clicked");
        OppenApp_Not_Shown = true;
    };
    // Both units' revenue counts: the event names the unit it was paid for.
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        reportRevenue(unit, info);
    };
    max->addEvents(MaxAdFormat::Banner, this, std::move(e));
    LoadMaxSmallBanner();
    if (isDoubleBannerBanner)
        LoadMaxSmallBanner2();
}

void Ads_Manager::LoadMaxSmallBanner() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !sw(&RCS::AdBanner))
        return;
    Log::info("Initialized Banner");
    max->createBanner(MaxAdFormat::Banner, MAX_ID.LovinBanner, _BannerPosition);
    if (sw(&RCS::AdBannerAdaptive)) {
        max->setBannerExtraParameter(MAX_ID.LovinBanner, "adaptive_banner", "true");
        max->setBannerBackgroundColor(MAX_ID.LovinBanner, Color::black());
    } else {
        max->setBannerExtraParameter(MAX_ID.LovinBanner, "adaptive_banner", "false");
        max->setBannerWidth(MAX_ID.LovinBanner, 300.0f);
    }
}

void Ads_Manager::LoadMaxSmallBanner2() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !sw(&RCS::AdBanner2) || sw(&RCS::AdBannerAdaptive))
        return;
    Log::info("Initialized Banner2");
    max->createBanner(MaxAdFormat::Banner, MAX_ID.LovinBanner2, _BannerPosition2);
    max->setBannerExtraParameter(MAX_ID.LovinBanner2, "adaptive_banner", "false");
    max->setBannerWidth(MAX_ID.LovinBanner2, 300.0f);
}

void Ads_Manager::setUpMaxMediumBanner() {
    MaxNetwork* max = AdNetworks::max();
    MaxAdEvents e;
    e.onAdLoaded = [this](const std::string&, const MaxAdInfo&) {
        Log::info("MRec ad loaded");
        isMRecShowing = true;
    };
    e.onAdLoadFailed = [this](const std::string&, const MaxErrorInfo& err) {
        Log::info(std::string("MRec ad failed to load with error code: ") +
                  maxErrorCodeName(err.code));
        isMRecShowing = false;
    };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("MRec ad clicked");
        OppenApp_Not_Shown = true;
    };
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        reportRevenue(unit, info);
    };
    max->addEvents(MaxAdFormat::MRec, this, std::move(e));
    LoadMaxMediumBanner();
}

void Ads_Manager::LoadMaxMediumBanner() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !sw(&RCS::AdMrec))
        return;
    Log::info("Initial MRec AppLovin");
    max->createBanner(MaxAdFormat::MRec, MAX_ID.LovinMRec, _MRecPosition);
}

void Ads_Manager::showMaxBanner(int unit) {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !online() || adsRemoved())
        return;
    switch (unit) {
    case 0:
        if (!sw(&RCS::AdBanner) || !isBannerShowing)
            return;
        max->showBanner(MAX_ID.LovinBanner);
        Log::info("Show Banner");
        return;
    case 1:
        if (!sw(&RCS::AdBanner2) || sw(&RCS::AdBannerAdaptive) || !isBanner2Showing)
            return;
        max->showBanner(MAX_ID.LovinBanner2);
        Log::info("Show Banner2");
        return;
    default:
        if (!sw(&RCS::AdMrec) || !isMRecShowing)
            return;
        Log::info("Show MRec AppLovin");
        moveMaxBanner(2, _MRecPosition);
    }
}

void Ads_Manager::hideMaxBanner(int unit) {
    MaxNetwork* max = AdNetworks::max();
    if (!max)
        return;
    static constexpr const char* lines[] = {"Hide Banner", "Hide Banner2", "Hide MRec AppLovin"};
    const std::string& id = unit == 0   ? MAX_ID.LovinBanner
                            : unit == 1 ? MAX_ID.LovinBanner2
                                        : MAX_ID.LovinMRec;
    max->hideBanner(id);
    Log::info(lines[unit]);
}

void Ads_Manager::moveMaxBanner(int unit, MaxBannerPosition pos) {
    MaxNetwork* max = AdNetworks::max();
    if (!max)
        return;
    static constexpr const char* lines[] = {
        "Show Banner on New Position", "Show Banner2 on New Position", "Show MRec on New Position"};
    const std::string& id = unit == 0   ? MAX_ID.LovinBanner
                            : unit == 1 ? MAX_ID.LovinBanner2
                                        : MAX_ID.LovinMRec;
    Log::info(lines[unit]);
    max->hideBanner(id);
    max->updateBannerPosition(id, pos);
    max->showBanner(id);
}

void Ads_Manager::ShowMaxSmallBanner() {
    showMaxBanner(0);
}
void Ads_Manager::ShowMaxSmallBanner2() {
    showMaxBanner(1);
}
void Ads_Manager::ShowMaxMediumBanner() {
    showMaxBanner(2);
}
void Ads_Manager::HideMaxSmallBanner() {
    hideMaxBanner(0);
}
void Ads_Manager::HideMaxSmallBanner2() {
    hideMaxBanner(1);
}
void Ads_Manager::HideMaxMediumBanner() {
    hideMaxBanner(2);
}

void Ads_Manager::ResetMaxBannerPos(MaxBannerPosition pos) {
    if (sw(&RCS::AdBannerAdaptive))
        return;
    moveMaxBanner(0, pos);
}

void Ads_Manager::ResetMaxBanner2Pos(MaxBannerPosition pos) {
    if (!online() || adsRemoved() || !isBanner2Showing)
        return;
    moveMaxBanner(1, pos);
}

void Ads_Manager::ResetMaxMediumBannerPos(MaxBannerPosition pos) {
    moveMaxBanner(2, pos);
}

} // namespace kv
