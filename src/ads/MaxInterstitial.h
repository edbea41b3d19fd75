#pragma once

#include "ads/AdRetry.h"
#include "ads/AdRewards.h"

#include <memory>

namespace kv {

class Ads_Manager;

// The MAX interstitial of the ad manager: its events, loads with retry, shows (with the
// fallback to the AdMob interstitial) and the show that pays a reward when it closes. While it
// is on screen a new show does nothing.
class MaxInterstitial {
public:
    explicit MaxInterstitial(Ads_Manager& manager);

    void setUp();
    void load();
    void show(bool mayFallBack);
    void showWithReward(RewardUserDelegate callback);
    bool isOpen() const { return open_; }

private:
    Ads_Manager& m_;
    AdRetry retry_;
    bool open_ = false;                          // from its show until hidden or display failed
    std::shared_ptr<AdRewards::Pending> reward_; // the show that pays on close
};

} // namespace kv
