#pragma once

#include "ads/AdTypes.h"

namespace kv {

class Ads_Manager;

// The AdMob banners of the ad manager, by unit: 0 the small banner (`banner`), 1 the second
// small banner (`banner2`), 2 the medium rectangle (`mediumbanner`), each with its status and
// loaded flag. A loaded unit is not loaded again until the manager is disabled.
class AdmobBanners {
public:
    explicit AdmobBanners(Ads_Manager& manager) : m_(manager) {}

    void load(int unit);
    // `pos` (units 0 and 1) moves the unit before it shows.
    void show(int unit, const BannerPos* pos);
    void hide(int unit);
    // Both small banners go (the manager is disabled); the medium rectangle stays.
    void destroySmall();

    static AdmobAdSize sizeOf(BannerSize size);
    // False (and `out` unchanged) for a value outside the enumeration.
    static bool mapPosition(BannerPos pos, AdmobAdPosition& out);

private:
    bool switchedOn(int unit) const;

    Ads_Manager& m_;
};

} // namespace kv
