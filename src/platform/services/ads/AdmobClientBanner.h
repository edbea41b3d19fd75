/*
 * Holds the state of one banner: its unit, size and position, the offer it currently has, and the
 * handlers added by its callers. It shares ownership of the presenter but only watches the
 * connection, so code using the connection must first lock it and cope with its being gone.
 */
#pragma once

#include "platform/services/ads/AdOffer.h"
#include "platform/services/ads/AdmobBannerView.h"

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AdPresenter;
class AdServerConnection;

// A banner view of AdmobClient, drawn by the presenter under its own key.
class AdmobClientBanner : public AdmobBannerView {
public:
    AdmobClientBanner(std::string key, std::string unit, AdmobAdSize size, AdmobAdPosition position,
                      std::weak_ptr<AdServerConnection> connection,
                      std::shared_ptr<AdPresenter> presenter);
    ~AdmobClientBanner() override;

    void addEvents(CallbackReceiver receiver, AdmobBannerEvents events) override;
    void loadAd(const AdmobAdRequest& request) override;
    void show() override;
    void hide() override;
    void setPosition(AdmobAdPosition position) override;
    void destroy() override;
    // Answers from the banner's own state without asking the presenter: an offer alone is not
    // enough while wanted_ is false, and a null token_ makes it false whatever else is set.
    bool isVisible() const override { return wanted_ && offer_ && token_; }

private:
    // Keeps each set of handlers with the receiver it was added under.
    struct Subscriber {
        CallbackReceiver receiver;
        AdmobBannerEvents events;
    };
    template <class F> void emit(F call) const;
    void draw();

    std::string key_;
    std::string unit_;
    AdmobAdSize size_;
    AdmobAdPosition position_;
    std::weak_ptr<AdServerConnection> connection_;
    std::shared_ptr<AdPresenter> presenter_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    std::vector<Subscriber> subscribers_;
    std::optional<AdOffer> offer_;
    bool wanted_ = true; // shown once loaded, until hidden
    bool loading_ = false;
    bool impressionCounted_ = false;
};

} // namespace kv
