#pragma once

#include "ads/AdTypes.h"

namespace kv {

class Ads_Manager;

// The AdMob rewarded video of the ad manager (`rewardedAd`, `rAdStatus`): loads, its events
// and shows (with the fallback to MAX). Each shown video pays its own requester once, whenever
// its report comes. While it is on screen a new show does nothing and a load never destroys it.
class AdmobRewarded {
public:
    explicit AdmobRewarded(Ads_Manager& manager) : m_(manager) {}

    void load();
    void show(RewardUserDelegate callback, bool mayFallBack);

private:
    Ads_Manager& m_;
    bool open_ = false; // from its show until closed or failed to show
};

} // namespace kv
