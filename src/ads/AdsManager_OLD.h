#pragma once

#include "game/ILegacyAds.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticFields.h"

namespace kv {

// The older ad interface, kept for the calls that still use it. Every show only logs;
// its rewarded video pays the reward at once.
class AdsManager_OLD : public Behaviour, public ILegacyAds {
    KV_COMPONENT(AdsManager_OLD, Behaviour)

public:
    KV_RUN_VALUE(bool, admobAdLoaded, false);

    void start() override;

    void ShowAd();
    void ShowAdmobInterstitial();
    void ShowRewardedVideo() override;

    // ShowAd for callers that hold no facade: the facade's answer is a log line either way.
    static void ShowAdOnFacade();
};

} // namespace kv
