#pragma once

#include "platform/services/CallbackReceiver.h"
#include "platform/services/ads/AdmobTypes.h"

namespace kv {

// A banner of the mobile-ads network at a size and position; shown as soon as it loads
// unless hidden first. Main thread only; events as for full-screen ads.
class AdmobBannerView {
public:
    virtual ~AdmobBannerView() = default;
    virtual void addEvents(CallbackReceiver receiver, AdmobBannerEvents events) = 0;
    virtual void loadAd(const AdmobAdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setPosition(AdmobAdPosition position) = 0;
    virtual void destroy() = 0;
    virtual bool isVisible() const = 0; // loaded and on screen now
};

} // namespace kv
