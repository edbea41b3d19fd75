#pragma once

namespace kv {

// What the menu asks of the ad manager (`Ads_Manager`, src/ads/). A menu scene without one
// skips these steps.
class IMenuAds {
public:
    virtual ~IMenuAds() = default;
    // Hides every banner of both networks; called once the player has removed the ads.
    virtual void RemoveAllAds() = 0;
};

} // namespace kv
