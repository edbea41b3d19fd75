#pragma once

#include "platform/services/ads/AdmobConsentClient.h"
#include "platform/services/ads/AdmobNetwork.h"

#include <filesystem>
#include <memory>

namespace kv {

class AdPresenter;
class AdServerConnection;

// The mobile-ads network's client for this desktop build: the start, every load and the
// consent questions are requests to the ad server on the client's own thread; ads and forms
// are drawn by the presenter. `dataFolder` keeps the consent record (empty: memory only).
class AdmobClient : public AdmobNetwork {
public:
    AdmobClient(std::shared_ptr<AdServerConnection> connection,
                std::shared_ptr<AdPresenter> presenter, std::filesystem::path dataFolder);

    void initialize(CallbackReceiver receiver,
                    std::function<void(const AdmobInitializationStatus&)> done) override;
    void loadAd(AdmobFormat format, const std::string& unit, const AdmobAdRequest& request,
                CallbackReceiver receiver, LoadDone done) override;
    std::shared_ptr<AdmobBannerView> createBannerView(const std::string& unit, AdmobAdSize size,
                                                      AdmobAdPosition position) override;
    ConsentInformation& consentInformation() override { return consent_; }

private:
    std::shared_ptr<AdServerConnection> connection_;
    std::shared_ptr<AdPresenter> presenter_;
    AdmobConsentClient consent_;
    int nextBanner_ = 1;
};

} // namespace kv
