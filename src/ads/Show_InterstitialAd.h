#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

class Ads_Manager;

// A screen's interstitial placements: each time its object is shown it calls the placements
// it is set for, in order (several may fire).
class Show_InterstitialAd : public Behaviour {
    KV_COMPONENT(Show_InterstitialAd, Behaviour)

public:
    bool isFirst = false, isSecond = false, isThird = false, isFourth = false;
    Ref<Ads_Manager> mediation; // found when the component is created

    void awake() override;
    void onEnable() override;
};

} // namespace kv
