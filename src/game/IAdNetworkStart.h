#pragma once

namespace kv {

// What the remote settings hand the ad manager once their values have arrived: which formats
// the mobile-ads network serves, then the start of both networks. Implemented by the ad
// manager (`Ads_Manager`, src/ads/); called by `RemoteConfigurationSetting` once per run.
class IAdNetworkStart {
public:
    virtual ~IAdNetworkStart() = default;
    // Copied into isAdmobBanner, isAdmobMedium, isAdmobInter, isAdmobRewarded, isAdmobAppOpen.
    virtual void setAdmobFormats(bool isAdmobBanner, bool isAdmobMedium, bool isAdmobInter,
                                 bool isAdmobRewarded, bool isAdmobAppOpen) = 0;
    virtual void InitializeMaxlovin() = 0;
};

} // namespace kv
