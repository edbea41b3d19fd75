#pragma once

#include "platform/services/CallbackReceiver.h"
#include "platform/services/ads/AdmobBannerView.h"
#include "platform/services/ads/AdmobFullScreenAd.h"
#include "platform/services/ads/AdmobTypes.h"
#include "platform/services/ads/ConsentInformation.h"

#include <functional>
#include <memory>
#include <optional>

namespace kv {

// The mobile-ads network (the AdMob role): a start that reports every adapter's status, ad
// objects loaded by unit id, banner views, and the consent-information service.
//
// Every call is made on the main thread. Every completion and event runs on the main thread
// at the start of a later frame, and only while its receiver is there.
class AdmobNetwork {
public:
    virtual ~AdmobNetwork() = default;

    virtual void initialize(CallbackReceiver receiver,
                            std::function<void(const AdmobInitializationStatus&)> done) = 0;
    // `done` gets the ad, or no ad and the error.
    using LoadDone = std::function<void(std::shared_ptr<AdmobFullScreenAd> ad,
                                        const std::optional<AdmobAdError>& error)>;
    virtual void loadAd(AdmobFormat format, const std::string& unit, const AdmobAdRequest& request,
                        CallbackReceiver receiver, LoadDone done) = 0;
    virtual std::shared_ptr<AdmobBannerView>
    createBannerView(const std::string& unit, AdmobAdSize size, AdmobAdPosition position) = 0;
    virtual ConsentInformation& consentInformation() = 0;
};

} // namespace kv
