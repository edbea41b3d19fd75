#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace kv {

class Ads_Manager;

// Shows an interstitial each time its object is shown: the mediation network's in the scenes
// listed, the mobile-ads network's everywhere else.
class Show_Admob_InterstitialAd : public Behaviour {
    KV_COMPONENT(Show_Admob_InterstitialAd, Behaviour)

public:
    Ref<Ads_Manager> mediation;         // found when the component is created
    std::vector<std::string> maxScenes; // scene names that prefer the mediation network

    void awake() override;
    void onEnable() override;
};

} // namespace kv
