#pragma once

namespace kv {

// The ad placements the mission controller asks for. Implemented by the ad manager
// (`Ads_Manager`, src/ads/), whose registered placement operations are these methods.
class IMissionAds {
public:
    virtual ~IMissionAds() = default;
    // The level-clear interstitial.
    virtual void ThirdMenuAd() = 0;
    // The pause interstitial.
    virtual void FourthMenuAd() = 0;
};

} // namespace kv
