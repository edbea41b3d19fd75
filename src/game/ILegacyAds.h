#pragma once

namespace kv {

// The rewarded video of the legacy ad facade (`AdsManager_OLD`, src/ads/), which pays at once.
// The store panel finds it on the facade's scene object.
class ILegacyAds {
public:
    virtual ~ILegacyAds() = default;
    virtual void ShowRewardedVideo() = 0;
};

} // namespace kv
