#pragma once

#include "ads/RemoteConfigurationSetting.h"
#include "game/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

#include <string>

namespace kv {

// The ad manager's adapter step, called from its `MediationAdapterConsent(AdapterClassname)`
// for every adapter the mobile-ads network reports ready: for the network's own adapter (its
// name contains "MobileAds") the network is marked usable and the first loads are asked for;
// other adapters are left alone. `Manager` is the ad manager, with the fields and load
// operations used below.
class MediationAdapterConsent {
public:
    template <class Manager> static void run(Manager& m, const std::string& AdapterClassname) {
        if (AdapterClassname.find("MobileAds") == std::string::npos)
            return;
        Log::info("QZ >> Admob consent is send");
        m.isAdmobInitialized = true;
        m.isAdmobBannerInitialized = true;
        const RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance.get();
        if (Prefs::getInt(keys::RemoveAds) != 1) {
            Log::info("......Load calls");
            if (m.isAdmobBanner) {
                m.LoadAdmobSmallBanner();
                if (m.isDoubleBannerBanner)
                    m.LoadAdmobSmallBanner2();
            }
            if (m.isAdmobAppOpen) {
                m.LoadAdmobAppOpenAd();
                if (remote && remote->AdAppopen2)
                    m.LoadAdmobAppOpenAd2();
            }
            if (m.isAdmobMedium)
                m.LoadAdmobMediumBanner();
            if (m.isAdmobInter)
                m.LoadAdmobInterstitial();
        }
        // Rewarded videos load whatever "RemoveAds" says.
        if (m.isAdmobRewarded)
            m.LoadAdmobRewardedVideo();
    }
};

} // namespace kv
