#pragma once

#include <memory>
#include <string>

namespace kv {

class Ads_Manager;
class AdmobFullScreenAd;
class RemoteConfigurationSetting;
struct DateTime;

// The app-open ads of the ad manager: MAX's one unit and AdMob's three independent slots
// (`appOpenAd`..`appOpenAd3`, each with its expiry and first-open flag), the chain that shows
// them after one of the game's own ads closes, and the return-to-the-game rule.
class AppOpenAds {
public:
    explicit AppOpenAds(Ads_Manager& manager) : m_(manager) {}

    // MAX.
    void setUpMax();
    void loadMax();
    void showMax();
    // AdMob slot k (0, 1, 2).
    void load(int k);
    void show(int k);
    bool available(int k) const;

    // After an interstitial or rewarded ad of MAX or AdMob closed: the chain when
    // `InGameAppOpen` and that network's close switch are on.
    void afterMaxAd();
    void afterAdmobAd();
    // The player returned to the game (focus gained).
    void onReturn();

private:
    struct Slot {
        std::shared_ptr<AdmobFullScreenAd>* ad;
        DateTime* expiry;
        double timeout;
        bool* firstOpen;
        const std::string* unit;
        bool RemoteConfigurationSetting::*loadSwitch;
        bool RemoteConfigurationSetting::*firstSwitch;
        std::string tag; // "", "2", "3" in the log lines
    };
    Slot slot(int k) const;
    void runChain();

    Ads_Manager& m_;
};

} // namespace kv
