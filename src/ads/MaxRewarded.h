#pragma once

#include "ads/AdRetry.h"
#include "ads/AdRewards.h"

#include <memory>

namespace kv {

class Ads_Manager;

// The MAX rewarded video of the ad manager: its events, loads with retry and shows (with the
// fallback to AdMob). One video at a time: the reward reports name no video, so they belong
// to the one on screen (or shown last, for a report after its close).
class MaxRewarded {
public:
    explicit MaxRewarded(Ads_Manager& manager);

    void setUp();
    void load();
    void show(RewardUserDelegate callback, bool mayFallBack);

private:
    Ads_Manager& m_;
    AdRetry retry_;
    bool open_ = false;                          // from its show until hidden or display failed
    std::shared_ptr<AdRewards::Pending> reward_; // the video on screen (or shown last)
};

} // namespace kv
