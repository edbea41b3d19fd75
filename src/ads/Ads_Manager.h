#pragma once

#include "ads/AdRewards.h"
#include "ads/AdTypes.h"
#include "ads/AdmobBanners.h"
#include "ads/AdmobId.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
#include "ads/AppOpenAds.h"
#include "ads/MaxBanners.h"
#include "ads/MaxId.h"
#include "ads/MaxInterstitial.h"
#include "ads/MaxRewarded.h"
#include "game/IAdNetworkStart.h"
#include "game/IMenuAds.h"
#include "game/IMissionAds.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/device/DateTime.h"
#include "platform/services/ads/AdmobBannerView.h"
#include "platform/services/ads/AdmobFullScreenAd.h"

#include <memory>
#include <string>

namespace kv {

class GameObject;
class RemoteConfigurationSetting;
class MaxNetwork;
class AdmobNetwork;

// The one ad manager of a run: drives both ad networks under the remote switches, keeps one
// ad per format loaded, shows the placements, banners, rewarded videos and app-open ads, and
// reports ad revenue. Created by the first start-up scene and kept through every scene change.
//
// Every network callback reaches it on the main thread (the service layer's queue). A reward
// is paid at most once per shown video, however often or late the network reports it, and
// the fallback to the other network happens at most once per request. The formats are plain
// classes of their own (interstitial and rewarded per network, the app-open ads, the banners
// per network); the manager holds the lifecycle, the gates, the placements, the shared ad
// state (ad objects, statuses, unit ids, retry counts) and every named operation.
class Ads_Manager : public Behaviour, public IAdNetworkStart, public IMissionAds, public IMenuAds {
    KV_COMPONENT(Ads_Manager, Behaviour)

public:
    Ads_Manager();

    // 0001-01-01 00:00:00, the start of the delay checks: the first check always passes.
    static constexpr DateTime kMinimumDate{-62135596800LL * 1000000LL};

    // --- class-level state, kept for the run ---
    KV_RUN_VALUE(Ref<Ads_Manager>, instance, {});
    KV_RUN_VALUE(bool, OppenApp_Not_Shown, false);
    KV_RUN_VALUE(RewardUserDelegate, NotifyReward, nullptr);
    KV_RUN_VALUE(DateTime, TimeForAppOpenAds, kMinimumDate);
    KV_RUN_VALUE(DateTime, TimeForInterAds, kMinimumDate);
    KV_RUN_VALUE(bool, firstOpen, true);
    KV_RUN_VALUE(bool, firstOpen2, true);
    KV_RUN_VALUE(bool, firstOpen3, true);
    KV_RUN_VALUE(bool, interReward, false);
    KV_RUN_VALUE(AdType, adsStatus, AdType::NoAds);
    KV_RUN_VALUE(AdLoadingStatus, smallBannerStatus, AdLoadingStatus::NotLoaded);
    KV_RUN_VALUE(AdLoadingStatus, smallBanner2Status, AdLoadingStatus::NotLoaded);
    KV_RUN_VALUE(AdLoadingStatus, mediumBannerStatus, AdLoadingStatus::NotLoaded);
    KV_RUN_VALUE(AdLoadingStatus, iAdStatus, AdLoadingStatus::NotLoaded);
    KV_RUN_VALUE(AdLoadingStatus, rAdStatus, AdLoadingStatus::NotLoaded);
    KV_RUN_VALUE(bool, isSmallBannerLoaded, false);
    KV_RUN_VALUE(bool, isSmallBanner2Loaded, false);
    KV_RUN_VALUE(bool, isMediumBannerLoaded, false);

    // --- scene settings ---
    Ref<RemoteConfigurationSetting> remoteSetting; // none: RemoteConfigurationSetting::instance
    MaxId MAX_ID;
    AdmobId ADMOB_ID;
    bool isShowBanner = true, isDoubleBannerBanner = false;
    MaxBannerPosition _BannerPosition = MaxBannerPosition::TopCenter;
    MaxBannerPosition _BannerPosition2 = MaxBannerPosition::TopCenter;
    MaxBannerPosition _MRecPosition = MaxBannerPosition::BottomLeft;
    Ref<GameObject> NoAdLoaded; // the no-video notice
    BannerSize _AdmobBannerSize = BannerSize::Small, _AdmobBanner2Size = BannerSize::Small;
    BannerPos _AdmobBannerPos = BannerPos::Top, _AdmobBanner2Pos = BannerPos::Top;
    AdmobAdPosition _AdmobMediumBannerPos = AdmobAdPosition::BottomLeft;
    bool isAdmobBanner2Initialized = false;

    // --- state ---
    bool isBannerShowing = false, isBanner2Showing = false, isMRecShowing = false;
    int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0;
    bool isAdmobBanner = false, isAdmobMedium = false, isAdmobInter = false,
         isAdmobRewarded = false, isAdmobAppOpen = false;
    AdmobAdPosition AdmobBannerPos = AdmobAdPosition::Top, AdmobBanner2Pos = AdmobAdPosition::Top;
    AdmobAdSize bannerSize, banner2Size;
    bool isAdmobInitialized = false, isAdmobBannerInitialized = false;
    std::shared_ptr<AdmobBannerView> banner, banner2, mediumbanner;
    std::shared_ptr<AdmobFullScreenAd> interstitialAd, rewardedAd;
    std::shared_ptr<AdmobFullScreenAd> appOpenAd, appOpenAd2, appOpenAd3;
    double APPOPEN_TIMEOUT = 4 * 3600.0, APPOPEN_TIMEOUT2 = 4 * 3600.0,
           APPOPEN_TIMEOUT3 = 4 * 3600.0;                               // (unit: s)
    DateTime appOpenExpireTime, appOpenExpireTime2, appOpenExpireTime3; // local time

    // --- lifecycle ---
    void awake() override;
    void start() override;
    void onDisable() override;
    void onApplicationFocus(bool focused) override;

    // --- start-up (IAdNetworkStart) ---
    void setAdmobFormats(bool banner, bool medium, bool inter, bool rewarded,
                         bool appOpen) override;
    void InitializeMaxlovin() override;
    void InitializeAdmob();
    void MediationAdapterConsent(const std::string& AdapterClassname);

    // --- interstitials and placements ---
    void LoadMaxInterstitial();
    void ShowMaxInterstitial();
    void LoadAdmobInterstitial();
    void ShowAdmobInterstitial();
    void FirstMenuAd();
    void SecondMenuAd();
    void ThirdMenuAd() override;
    void FourthMenuAd() override;
    void FirstSplashAd();
    void SecondSplashAd();
    void ShowGenericInterstitial();
    void ShowTimerInterstitial();
    bool isDealayCompleteForInterAds();

    // --- banners ---
    void LoadAdmobSmallBanner();
    void LoadAdmobSmallBanner2();
    void LoadAdmobMediumBanner();
    void ShowAdmobSmallBanner();
    void ShowAdmobSmallBanner(BannerPos pos);
    void ShowAdmobSmallBanner2();
    void ShowAdmobSmallBanner2(BannerPos pos);
    void ShowAdmobMediumBanner();
    void HideAdmobSmallBanner();
    void HideAdmobSmallBanner2();
    void HideAdmobMediumBanner();
    void LoadMaxSmallBanner();
    void LoadMaxSmallBanner2();
    void LoadMaxMediumBanner();
    void ShowMaxSmallBanner();
    void ShowMaxSmallBanner2();
    void ShowMaxMediumBanner();
    void HideMaxSmallBanner();
    void HideMaxSmallBanner2();
    void HideMaxMediumBanner();
    void ResetMaxBannerPos(MaxBannerPosition pos);
    void ResetMaxBanner2Pos(MaxBannerPosition pos);
    void ResetMaxMediumBannerPos(MaxBannerPosition pos);
    void SetBannerPos(BannerPos pos);
    void SetBanner2Pos(BannerPos pos);
    void ShowSmallBanner();
    void ShowMediumBanner();
    void HideMediumBanner();
    void HideSmallBannerGameplay();
    void RemoveAllAds() override;
    bool IsAdmobSmallBannerReady() const { return isSmallBannerLoaded; }
    bool IsAdmobSmallBanner2Ready() const { return isSmallBanner2Loaded; }
    bool IsMediumBannerReady() const { return isMediumBannerLoaded; }
    bool IsBannerAdAvailable() const { return banner != nullptr; }
    bool IsBanner2AdAvailable() const { return banner2 != nullptr; }
    bool IsMediumBannerAdAvailable() const { return mediumbanner != nullptr; }

    // --- rewarded ---
    void LoadRewardedVideo();
    void LoadAdmobRewardedVideo();
    void ShowRewardedVideo(RewardUserDelegate callback);
    void ShowAdmobRewardedVideo(RewardUserDelegate callback);
    void ShowInterstitial(RewardUserDelegate callback);
    void EnableNoAdLoaded();
    void DisanleNoAd();

    // --- app-open ---
    void LoadAppOpen();
    void ShowAppOpen();
    void LoadAdmobAppOpenAd();
    void LoadAdmobAppOpenAd2();
    void LoadAdmobAppOpenAd3();
    void ShowAdmobAppOpenAd();
    void ShowAdmobAppOpenAd2();
    void ShowAdmobAppOpenAd3();
    bool IsAppOpenAdAvailable() const;
    bool IsAppOpenAdAvailable2() const;
    bool IsAppOpenAdAvailable3() const;
    void ShowAoopenInterClose();
    void ShowAppOpenInterAdmobClose();
    bool isDealayCompleteForAppOpenAds();
    void setTime1ForAds();

    // The formats: each keeps its own open flag, pending reward and retry; the named
    // operations above forward to them.
    MaxInterstitial& maxInterstitial() { return maxInterstitial_; }
    AdmobInterstitial& admobInterstitial() { return admobInterstitial_; }
    MaxRewarded& maxRewarded() { return maxRewarded_; }
    AdmobRewarded& admobRewarded() { return admobRewarded_; }
    AppOpenAds& appOpen() { return appOpen_; }
    AdmobBanners& admobBanners() { return admobBanners_; }
    MaxBanners& maxBanners() { return maxBanners_; }

    // --- gates, shared by the formats ---
    const RemoteConfigurationSetting* settings() const;
    // The remote switch `flag`; off without remote settings.
    bool sw(bool RemoteConfigurationSetting::*flag) const;
    static bool online();
    static bool adsRemoved();
    bool admobReady() const { return isAdmobInitialized && adsStatus == AdType::Ads; }
    AdRewards& rewards() { return rewards_; }
    // The revenue of a MAX ad to both analytics channels.
    void reportRevenue(const std::string& unit, const MaxAdInfo& info);
    // The log line of an AdMob paid event.
    static void logPaid(const std::string& what, const AdmobAdValue& value);

private:
    void setUpMax();
    void placement(bool RemoteConfigurationSetting::*show, bool RemoteConfigurationSetting::*admob);

    int noticeGeneration_ = 0; // a newer notice cancels the older one's hide
    bool isInstance_ = false;
    AdRewards rewards_;
    MaxInterstitial maxInterstitial_{*this};
    AdmobInterstitial admobInterstitial_{*this};
    MaxRewarded maxRewarded_{*this};
    AdmobRewarded admobRewarded_{*this};
    AppOpenAds appOpen_{*this};
    AdmobBanners admobBanners_{*this};
    MaxBanners maxBanners_{*this};
};

} // namespace kv
