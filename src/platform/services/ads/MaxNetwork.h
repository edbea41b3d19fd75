#pragma once

#include "platform/math/Color.h"
#include "platform/services/CallbackReceiver.h"
#include "platform/services/ads/MaxTypes.h"

namespace kv {

// The mediation network (the MAX role): an SDK key, a start with an initialised event, and
// interstitial, rewarded, app-open, banner and medium-rectangle ads by unit id.
//
// Every call is made on the main thread. Every handler runs on the main thread at the start
// of a later frame (never inside the call that caused it), and only while the receiver given
// with it is there: a handler of a component destroyed by a scene change is dropped.
class MaxNetwork {
public:
    virtual ~MaxNetwork() = default;

    virtual void setHasUserConsent(bool consent) = 0;
    virtual bool hasUserConsent() const = 0;
    virtual void setSdkKey(std::string key) = 0;
    // Replaces the handler of the initialised event (raised once per initializeSdk).
    virtual void setInitializedHandler(CallbackReceiver receiver,
                                       std::function<void(const MaxSdkConfiguration&)> handler) = 0;
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;

    // Adds handlers for every ad of the format (several may be added; all are called).
    virtual void addEvents(MaxAdFormat format, CallbackReceiver receiver, MaxAdEvents events) = 0;

    // Full-screen formats (interstitial, rewarded, app-open). A load while one is loading or
    // ready for the unit does nothing; a show without a ready ad reports display failed.
    virtual void loadAd(MaxAdFormat format, const std::string& unit) = 0;
    virtual bool isAdReady(MaxAdFormat format, const std::string& unit) const = 0;
    virtual void showAd(MaxAdFormat format, const std::string& unit) = 0;

    // Banners and medium rectangles (format Banner or MRec): created hidden, they load at once
    // and report loaded or load failed through the format's events.
    virtual void createBanner(MaxAdFormat format, const std::string& unit,
                              MaxBannerPosition position) = 0;
    virtual void setBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void setBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void setBannerWidth(const std::string& unit, float width) = 0;
    virtual void showBanner(const std::string& unit) = 0;
    virtual void hideBanner(const std::string& unit) = 0;
    virtual void updateBannerPosition(const std::string& unit, MaxBannerPosition position) = 0;
    virtual void destroyBanner(const std::string& unit) = 0;
    virtual bool isBannerShowing(const std::string& unit) const = 0; // on screen now
};

} // namespace kv
