#pragma once

#include "platform/services/ads/MaxTypes.h"

namespace kv {

class Ads_Manager;

// The MAX banners of the ad manager, by unit: 0 the small banner, 1 the second small banner,
// 2 the medium rectangle. The network refreshes them itself; they are created once, then shown,
// hidden and moved. One subscription serves both small units, told apart by the unit id.
class MaxBanners {
public:
    explicit MaxBanners(Ads_Manager& manager) : m_(manager) {}

    // The small banners' events and units (the second one with `isDoubleBannerBanner`).
    void setUp();
    void setUpMedium();
    void create(int unit);
    void show(int unit);
    void hide(int unit);
    // Hides the unit, sets its position and shows it again.
    void move(int unit, MaxBannerPosition pos);

private:
    Ads_Manager& m_;
};

} // namespace kv
