/*
 * Decides whether an ad may show and on which network, and hands the work to one object per
 * format. awake claims the single instance and sets the memory gate; InitializeMaxlovin then
 * starts both networks, and setUpMax runs once MAX reports that it is ready. A placement passes
 * the connection and Remove Ads checks before the remote switches pick AdMob or MAX. Run-wide
 * statics carry the delay stamps and first-open flags that the format objects also use.
 * setAdmobFormats has to run before MAX finishes starting, because setUpMax reads its flags.
 */
#include "ads/Ads_Manager.h"

#include "ads/MediationAdapterConsent.h"
#include "ads/PlayerConsent.h"
#include "ads/RemoteConfigurationSetting.h"
#include "game/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/SystemInfo.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/analytics/AppsFlyer.h"
#include "platform/services/analytics/FirebaseAnalytics.h"
#include "platform/store/Prefs.h"

namespace kv {

// Ties each key string to a member. The key is separate text, so renaming a member leaves its key
// as it was.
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

// Every operation listed here takes no argument; those that need a callback or a position are left
// out of the list.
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

std::string paidLine(const std::string& what, const AdmobAdValue& v) {
    return what + " (currency: " + v.currencyCode + ", value: " + std::to_string(v.value);
}
} // namespace

Ads_Manager::Ads_Manager() = default;

// ---------------------------------------------------------------- gates and settings

const RemoteConfigurationSetting* Ads_Manager::settings() const {
    // The reference set in the scene wins over the shared instance. The result can still be null,
    // so callers go through sw or check it themselves.
    if (const RemoteConfigurationSetting* r = remoteSetting.get())
        return r;
    return RemoteConfigurationSetting::instance.get();
}

bool Ads_Manager::sw(bool RemoteConfigurationSetting::*flag) const {
    const RemoteConfigurationSetting* r = settings();
    // Missing settings read as a switch that is off, which blocks a placement with a show switch
    // but sends a choice between networks to MAX.
    return r && r->*flag;
}

bool Ads_Manager::online() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

bool Ads_Manager::adsRemoved() {
    // Read from the store on every call, so a purchase counts from the next check on, without a
    // restart.
    return Prefs::getInt(keys::RemoveAds) == 1;
}

// ---------------------------------------------------------------- lifecycle

void Ads_Manager::awake() {
    Application::setKeepScreenAwake(true);
    if (!SingleInstance::claim(instance, *this))
        return; // a reloaded start-up scene brought a second manager
    // Stays false on a second manager, which makes its start, onDisable and onApplicationFocus do
    // nothing. Without this, the duplicate going away could disturb the state of the first one.
    isInstance_ = true;
    gameObject().keepThroughSceneChanges();

    // The limit itself is excluded: 1024 gives NoAds and 1025 gives Ads. admobReady and
    // AppOpenAds::load read this status, while the MAX app-open path does not.
    if (SystemInfo::systemMemorySize() > 1024) {
        Log::info("QZ >> System Memory is greater than 1024, Showing Ads");
        adsStatus = AdType::Ads;
    } else {
        Log::info("QZ >> System Memory is less than or equal to 1024, Not Showing Ads");
        adsStatus = AdType::NoAds;
    }

    // The scene's own size and position settings are turned into AdMob's types once, here, before
    // any banner operation uses them.
    bannerSize = AdmobBanners::sizeOf(_AdmobBannerSize);
    banner2Size = AdmobBanners::sizeOf(_AdmobBanner2Size);
    AdmobBanners::mapPosition(_AdmobBannerPos, AdmobBannerPos);
    AdmobBanners::mapPosition(_AdmobBanner2Pos, AdmobBanner2Pos);
}

void Ads_Manager::start() {
    if (!isInstance_)
        return;
    // Both flags are class-level and outlive a scene, so they are cleared by hand when the manager
    // starts.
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
    admobBanners_.destroySmall();
    // Being disabled alone keeps the claim; only an object about to be destroyed gives it up. The
    // comparison keeps a reference to some other manager from being cleared.
    if (instance.get() == this && gameObject().isDestroyPending())
        instance.reset();
}

// ---------------------------------------------------------------- start-up

void Ads_Manager::setAdmobFormats(bool banner_, bool medium, bool inter, bool rewarded,
                                  bool appOpen) {
    // Only stores the flags. setUpMax reads three of them once, while AppOpenAds::runChain reads
    // isAdmobAppOpen on each run, so a later change creates or removes no ad by itself.
    isAdmobBanner = banner_;
    isAdmobMedium = medium;
    isAdmobInter = inter;
    isAdmobRewarded = rewarded;
    isAdmobAppOpen = appOpen;
}

void Ads_Manager::InitializeMaxlovin() {
    if (MaxNetwork* max = AdNetworks::max()) {
        // Consent is passed on before initializeSdk, so the network starts with the player's
        // answer already known.
        PlayerConsent::tellMediationNetwork();
        Log::info("Initial Max AppLovin");
        // Set before initializeSdk, so the end of the start-up cannot be missed. setUpMax waits
        // for this handler because it loads ads.
        max->setInitializedHandler(this, [this](const MaxSdkConfiguration&) {
            Log::info("InitSuccess");
            if (!online())
                return;
            setUpMax();
        });
        max->setSdkKey(MAX_ID.MaxSdkKey);
        max->initializeSdk();
    }
    // Runs whether or not MAX is present, and does not wait for MAX to finish starting.
    InitializeAdmob();
}

void Ads_Manager::setUpMax() {
    // Remove Ads drops the banners, app-open ads and interstitials, but the rewarded video below
    // is still set up. A format given to AdMob is skipped here, so with isAdmobBanner set, only
    // the small banners are left out of the MAX set-up.
    if (!adsRemoved()) {
        if (!isAdmobBanner)
            maxBanners_.setUp();
        if (!isAdmobAppOpen)
            appOpen_.setUpMax();
        if (!isAdmobMedium)
            maxBanners_.setUpMedium();
        maxInterstitial_.setUp();
    }
    maxRewarded_.setUp();
}

void Ads_Manager::InitializeAdmob() {
    AdmobNetwork* admob = AdNetworks::admob();
    if (!admob)
        return;
    admob->initialize(this, [this](const AdmobInitializationStatus& status) {
        Log::info("QZ >> Admob:Initialized");
        for (const auto& [name, adapter] : status.adapterStatusMap) {
            // An adapter that is not ready is only logged; the consent step runs just for the
            // others.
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
    // The kv:: prefix is needed: inside this method the bare name finds the method itself, not the
    // class of the same name.
    kv::MediationAdapterConsent::run(*this, AdapterClassname);
}

// ---------------------------------------------------------------- revenue

void Ads_Manager::reportRevenue(const std::string& unit, const MaxAdInfo& info) {
    // The currency is fixed to USD in both reports, so info.revenue has to be in dollars already;
    // nothing is converted here.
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

void Ads_Manager::logPaid(const std::string& what, const AdmobAdValue& value) {
    // Static and free of manager state, so an ad's paid callback can call it without capturing the
    // manager. It writes to the log alone.
    Log::info(paidLine(what, value));
}

// ---------------------------------------------------------------- placements

void Ads_Manager::placement(bool RemoteConfigurationSetting::*show,
                            bool RemoteConfigurationSetting::*admob) {
    // The show switch can be null, which means the placement has no switch of its own. Without
    // remote settings, FirstMenuAd therefore stops at its show switch, while
    // ShowGenericInterstitial goes on and asks MAX, because the AdMob switch also reads as off.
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
    // With this preference set there is no waiting, and the time stamp is left untouched.
    if (Prefs::getInt(keys::InterInterval) == 1)
        return true;
    Log::info("In Interval");
    const DateTime now = DeviceClock::utcNow();
    // A passed check restarts the interval, so asking is not free of effect. With the stamp at 100
    // s, a call at 115 s fails and keeps the stamp; one at 116 s passes and moves it to 116.
    // Failed calls never lengthen the wait.
    if (now.secondsSince(TimeForInterAds) > 15.0) {
        TimeForInterAds = now;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- notice, delays, return

void Ads_Manager::EnableNoAdLoaded() {
    GameObject* notice = NoAdLoaded.get();
    if (!notice)
        return;
    // A notice that is still up is hidden first, which also cancels its running timer, so the new
    // one gets its full second.
    if (notice->activeSelf())
        DisanleNoAd();
    notice->setActive(true);
    // Real seconds: a request from the paused game (clock at 1/100000) still sees it go.
    const int generation = ++noticeGeneration_;
    // The manager and the number are passed as arguments because captures would die with the
    // temporary lambda while the routine still waits. If a first notice takes number 1 and a
    // second follows within the second, the hide makes it 2 and the new notice 3; the first timer
    // wakes with 1 and does nothing, the second hides the notice.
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

bool Ads_Manager::isDealayCompleteForAppOpenAds() {
    // Success moves the stamp, so call this only when an ad is really about to be considered. With
    // the stamp at 50 s, 60 s is still too early and 61 s passes.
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
    // Losing focus is ignored; only coming back can lead to an app-open ad.
    if (focused && isInstance_)
        appOpen_.onReturn();
}

// ---------------------------------------------------------------- banners, both networks

void Ads_Manager::SetBannerPos(BannerPos pos) {
    // Changes the stored position only; no banner is moved from here.
    AdmobBanners::mapPosition(pos, AdmobBannerPos);
}

void Ads_Manager::SetBanner2Pos(BannerPos pos) {
    AdmobBanners::mapPosition(pos, AdmobBanner2Pos);
}

void Ads_Manager::ShowSmallBanner() {
    if (!online() || adsRemoved())
        return;
    // One switch decides for both small banners, so the pair is requested from the same network.
    // Without remote settings that is MAX.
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
    // Takes down only the second small banner and leaves the first. Both networks are told, so the
    // result does not depend on which one the switch picked.
    HideMaxSmallBanner2();
    HideAdmobSmallBanner2();
}

void Ads_Manager::RemoveAllAds() {
    // Has no connection or Remove Ads check, so it still works after the purchase is stored. It
    // hides banners only: the stored RemoveAds value that stops later requests is not written
    // here.
    HideMaxSmallBanner();
    HideMaxSmallBanner2();
    HideAdmobSmallBanner();
    HideAdmobSmallBanner2();
    HideMaxMediumBanner();
    HideAdmobMediumBanner();
}

void Ads_Manager::ResetMaxBannerPos(MaxBannerPosition pos) {
    // While the adaptive switch is on, the first banner keeps its place and the request is
    // dropped.
    if (sw(&RCS::AdBannerAdaptive))
        return;
    maxBanners_.move(0, pos);
}

void Ads_Manager::ResetMaxBanner2Pos(MaxBannerPosition pos) {
    // A request made while the second banner is not showing is dropped, not remembered for later.
    if (!online() || adsRemoved() || !isBanner2Showing)
        return;
    maxBanners_.move(1, pos);
}

void Ads_Manager::ResetMaxMediumBannerPos(MaxBannerPosition pos) {
    maxBanners_.move(2, pos);
}

// ---------------------------------------------------------------- the formats' operations

void Ads_Manager::LoadMaxInterstitial() {
    maxInterstitial_.load();
}
void Ads_Manager::ShowMaxInterstitial() {
    maxInterstitial_.show(true);
}
void Ads_Manager::LoadAdmobInterstitial() {
    admobInterstitial_.load();
}
void Ads_Manager::ShowAdmobInterstitial() {
    admobInterstitial_.show(true);
}
void Ads_Manager::ShowInterstitial(RewardUserDelegate callback) {
    // Goes to the MAX interstitial without reading a placement switch. The callback is moved
    // along, so it must not be used here afterwards.
    maxInterstitial_.showWithReward(std::move(callback));
}

void Ads_Manager::LoadRewardedVideo() {
    maxRewarded_.load();
}
void Ads_Manager::ShowRewardedVideo(RewardUserDelegate callback) {
    maxRewarded_.show(std::move(callback), true);
}
void Ads_Manager::LoadAdmobRewardedVideo() {
    admobRewarded_.load();
}
void Ads_Manager::ShowAdmobRewardedVideo(RewardUserDelegate callback) {
    admobRewarded_.show(std::move(callback), true);
}

void Ads_Manager::LoadAppOpen() {
    appOpen_.loadMax();
}
void Ads_Manager::ShowAppOpen() {
    appOpen_.showMax();
}
void Ads_Manager::LoadAdmobAppOpenAd() {
    // Slots count from zero while the names count from one: no suffix is slot 0, suffix 2 is slot
    // 1 and suffix 3 is slot 2. The show and availability calls below follow the same numbering.
    appOpen_.load(0);
}
void Ads_Manager::LoadAdmobAppOpenAd2() {
    appOpen_.load(1);
}
void Ads_Manager::LoadAdmobAppOpenAd3() {
    appOpen_.load(2);
}
void Ads_Manager::ShowAdmobAppOpenAd() {
    appOpen_.show(0);
}
void Ads_Manager::ShowAdmobAppOpenAd2() {
    appOpen_.show(1);
}
void Ads_Manager::ShowAdmobAppOpenAd3() {
    appOpen_.show(2);
}
bool Ads_Manager::IsAppOpenAdAvailable() const {
    return appOpen_.available(0);
}
bool Ads_Manager::IsAppOpenAdAvailable2() const {
    return appOpen_.available(1);
}
bool Ads_Manager::IsAppOpenAdAvailable3() const {
    return appOpen_.available(2);
}
void Ads_Manager::ShowAoopenInterClose() {
    appOpen_.afterMaxAd();
}
void Ads_Manager::ShowAppOpenInterAdmobClose() {
    appOpen_.afterAdmobAd();
}

void Ads_Manager::LoadAdmobSmallBanner() {
    // Both networks' banners share one numbering: 0 is the first small banner, 1 the second, 2 the
    // medium one.
    admobBanners_.load(0);
}
void Ads_Manager::LoadAdmobSmallBanner2() {
    admobBanners_.load(1);
}
void Ads_Manager::LoadAdmobMediumBanner() {
    admobBanners_.load(2);
}
void Ads_Manager::ShowAdmobSmallBanner() {
    // A null pointer means that the caller gave no position.
    admobBanners_.show(0, nullptr);
}
void Ads_Manager::ShowAdmobSmallBanner(BannerPos pos) {
    // The pointer refers to this call's own parameter, so it is valid only until show returns.
    admobBanners_.show(0, &pos);
}
void Ads_Manager::ShowAdmobSmallBanner2() {
    admobBanners_.show(1, nullptr);
}
void Ads_Manager::ShowAdmobSmallBanner2(BannerPos pos) {
    admobBanners_.show(1, &pos);
}
void Ads_Manager::ShowAdmobMediumBanner() {
    admobBanners_.show(2, nullptr);
}
void Ads_Manager::HideAdmobSmallBanner() {
    admobBanners_.hide(0);
}
void Ads_Manager::HideAdmobSmallBanner2() {
    admobBanners_.hide(1);
}
void Ads_Manager::HideAdmobMediumBanner() {
    admobBanners_.hide(2);
}

void Ads_Manager::LoadMaxSmallBanner() {
    maxBanners_.create(0);
}
void Ads_Manager::LoadMaxSmallBanner2() {
    maxBanners_.create(1);
}
void Ads_Manager::LoadMaxMediumBanner() {
    maxBanners_.create(2);
}
void Ads_Manager::ShowMaxSmallBanner() {
    maxBanners_.show(0);
}
void Ads_Manager::ShowMaxSmallBanner2() {
    maxBanners_.show(1);
}
void Ads_Manager::ShowMaxMediumBanner() {
    maxBanners_.show(2);
}
void Ads_Manager::HideMaxSmallBanner() {
    maxBanners_.hide(0);
}
void Ads_Manager::HideMaxSmallBanner2() {
    maxBanners_.hide(1);
}
void Ads_Manager::HideMaxMediumBanner() {
    maxBanners_.hide(2);
}

} // namespace kv
