#pragma once

namespace kv {

class Ads_Manager;

// The AdMob interstitial of the ad manager (`interstitialAd`, `iAdStatus`): loads, its events
// and shows (with the fallback to the MAX interstitial). While it is on screen a new show does
// nothing and a load never destroys it.
class AdmobInterstitial {
public:
    explicit AdmobInterstitial(Ads_Manager& manager) : m_(manager) {}

    void load();
    void show(bool mayFallBack);
    bool isOpen() const { return open_; }

private:
    Ads_Manager& m_;
    bool open_ = false; // from its show until closed or failed to show
};

} // namespace kv
