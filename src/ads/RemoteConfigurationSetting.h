#pragma once

#include "game/IRemoteAddresses.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/services/config/RemoteConfigService.h"

#include <chrono>
#include <string>

namespace kv {

class GameObject;

// Fetches the ad switches, one delay and three web addresses once per run, keeps them in its
// fields for every reader (through `instance`), hands the network choice to the ad manager and
// then starts the ad networks. No network starts before the values are in: remote, cached or
// the defaults once the fetch has had its time-out. Kept through scene changes.
class RemoteConfigurationSetting : public Behaviour, public IRemoteAddresses {
    KV_COMPONENT(RemoteConfigurationSetting, Behaviour)

public:
    KV_RUN_VALUE(Ref<RemoteConfigurationSetting>, instance, {});

    RemoteConfigurationSetting();

    Ref<GameObject> adsManager; // the object with the ad manager; none: found in the scene

    // Filled by the fetch, in the order read.
    bool AdmobBanner = false, AdmobMediumBanner = false, AdmobIntertital = false,
         AdmobRewarded = false, AdmobAppOpen = false;
    bool AdBanner = false, AdBannerAdaptive = false, AdBanner2 = false, AdMrec = false,
         AdInter = false;
    bool AdAppopen = false, FirstAppOpen = false, InGameAppOpen = false, AdAppopen2 = false,
         FirstAppOpen2 = false, InGameAppOpen2 = false, InGameAppOpen3 = false,
         FirstAppOpen3 = false, AdAppopen3 = false;
    bool InterMaxCloseAppOpen = false, InterAdmobCloseAppOpen = false;
    bool IsShowFirstIntertital = false, AdmobIntertitalFirst = false,
         IsShowSecondIntertital = false, AdmobIntertitalSecond = false,
         IsShowThirdIntertital = false, AdmobIntertitalThird = false,
         IsShowFourthIntertital = false, AdmobIntertitalFourth = false;
    bool AdmobTimerInterstitial = false, Force_update = false, ShowPrice = false;
    bool InterMaxMissAdmob = false, InterAdmobMissMax = false, RewardedMaxMissAdmob = false,
         RewardedAdmobMissMax = false, FirstMaxAdBeforeGP = false;
    float InGameADTime = 0.0f;
    bool InGameRewardInterval = false;
    std::string moreGames, privacyPolicy, rateUs;
    bool ShowExitInter = false, MainMenuExitAdmobInterstitial = false;

    // Only the scene sets these.
    bool IsShowFirstSplashIntertital = false, AdmobIntertitalFirstSplash = false,
         IsShowSecSplashIntertital = false, AdmobIntertitalSecSplash = false,
         AdmobGenericIntertital = false, IsShowTimerIntertital = false,
         AdmobTimerIntertital = false;

    // The menus' more-games address: the remote one once fetched, empty if it had none.
    const std::string* moreGamesAddress() const override { return &moreGames; }

    void start() override;
    void update() override;
    void onDestroy() override;

    // The remote keys in the order they are read.
    static constexpr int kKeyCount = 43;

private:
    void servicesStarted(const std::optional<std::string>& error);
    void fetchCompleted(ConfigOrigin origin);
    void readKeys(RemoteConfigService* service);

    bool waiting_ = false; // the fetch was asked for and has not completed
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace kv
