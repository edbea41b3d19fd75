#pragma once

#include "platform/services/CallbackReceiver.h"
#include "platform/services/ads/AdmobTypes.h"

namespace kv {

// A loaded interstitial, rewarded or app-open ad of the mobile-ads network. It can be shown
// once; afterwards (or after destroy) it cannot show and reports nothing more. Main thread
// only; events arrive at the start of a later frame while their receiver is there.
class AdmobFullScreenAd {
public:
    virtual ~AdmobFullScreenAd() = default;
    virtual AdmobFormat format() const = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual bool canShowAd() const = 0;
    // Adds handlers (several may be added; all are called).
    virtual void addEvents(CallbackReceiver receiver, AdmobFullScreenEvents events) = 0;
    virtual void show() = 0;
    // Rewarded ads: `onUserEarnedReward` runs when the player has earned the reward, at most once.
    virtual void show(std::function<void(const AdmobReward&)> onUserEarnedReward) = 0;
    virtual void destroy() = 0;
};

} // namespace kv
