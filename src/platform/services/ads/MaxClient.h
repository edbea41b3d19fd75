/*
 * Keeps the client's ad state in three maps: handlers by format, full-screen slots by format and
 * unit, and banners by unit alone. Public calls change a slot or banner and send requests through
 * connection_; the answers come back into that same state and are passed on through emit. A
 * full-screen offer is used up by one show, whereas a banner keeps its offer and can be hidden and
 * shown repeatedly.
 */
#pragma once

#include "platform/services/ads/AdOffer.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/MaxNetwork.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

// Declarations are enough here, since the header uses both types through a shared_ptr or a
// reference.
class AdServerConnection;
struct AdServerAnswer;

// The mediation network's client for this desktop build: every load is a request to the ad
// server on the client's own thread; full-screen ads and banners are drawn by the presenter.
class MaxClient : public MaxNetwork {
public:
    MaxClient(std::shared_ptr<AdServerConnection> connection,
              std::shared_ptr<AdPresenter> presenter);
    ~MaxClient() override;

    void setHasUserConsent(bool consent) override { consent_ = consent; }
    bool hasUserConsent() const override { return consent_; }
    void setSdkKey(std::string key) override { sdkKey_ = std::move(key); }
    void setInitializedHandler(CallbackReceiver receiver,
                               std::function<void(const MaxSdkConfiguration&)> handler) override;
    void initializeSdk() override;
    bool isInitialized() const override { return initialized_; }

    void addEvents(MaxAdFormat format, CallbackReceiver receiver, MaxAdEvents events) override;

    void loadAd(MaxAdFormat format, const std::string& unit) override;
    bool isAdReady(MaxAdFormat format, const std::string& unit) const override;
    void showAd(MaxAdFormat format, const std::string& unit) override;

    void createBanner(MaxAdFormat format, const std::string& unit,
                      MaxBannerPosition position) override;
    void setBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value) override;
    void setBannerBackgroundColor(const std::string& unit, Color color) override;
    void setBannerWidth(const std::string& unit, float width) override;
    void showBanner(const std::string& unit) override;
    void hideBanner(const std::string& unit) override;
    void updateBannerPosition(const std::string& unit, MaxBannerPosition position) override;
    void destroyBanner(const std::string& unit) override;
    bool isBannerShowing(const std::string& unit) const override;

private:
    // One addEvents call. The receiver decides whether the events are still delivered.
    struct Subscriber {
        CallbackReceiver receiver;
        MaxAdEvents events;
    };
    // One full-screen unit: empty, loading or holding an offer. The offer may have expired, so its
    // presence alone does not mean ready.
    struct Slot {
        bool loading = false;
        std::optional<AdOffer> offer;
    };
    struct Banner {
        MaxAdFormat format = MaxAdFormat::Banner;
        MaxBannerPosition position = MaxBannerPosition::BottomCenter;
        // Drawing reads the "adaptive_banner" key, which counts as on for the exact value "true".
        std::map<std::string, std::string> extras;
        std::optional<Color> background;
        float width = 0.0f; // 0: the format's own width
        bool loading = false;
        // What the caller asked for, not what is on screen; without an offer nothing is drawn.
        bool visible = false;
        std::optional<AdOffer> offer;
        // Belongs to the current offer, so it is reset whenever a new one is stored.
        bool impressionCounted = false;
        int generation = 0; // a destroyed and re-created banner ignores its old answers
    };

    // Defined in the .cpp, so it can be used only there.
    template <class F> void emit(MaxAdFormat format, F call);
    MaxAdInfo infoOf(MaxAdFormat format, const std::string& unit, const AdOffer* offer) const;
    // `problem`: why an answer that came through holds no ad.
    MaxErrorInfo errorOf(const AdServerAnswer& answer, const std::string& problem) const;
    void loadFailed(MaxAdFormat format, const std::string& unit, const AdServerAnswer& answer,
                    const std::string& problem);
    void requestBanner(const std::string& unit);
    // The one place that shows a banner; setters change a field and then call it, which also makes
    // it safe to call for an unknown unit.
    void drawBanner(const std::string& unit);

    std::shared_ptr<AdServerConnection> connection_;
    std::shared_ptr<AdPresenter> presenter_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0); // our own queued work dies with us
    bool consent_ = false;
    std::string sdkKey_;
    bool initialized_ = false;
    CallbackReceiver initReceiver_;
    std::function<void(const MaxSdkConfiguration&)> initHandler_;
    std::map<MaxAdFormat, std::vector<Subscriber>> subscribers_;
    // The format is part of the key, so one unit id used for two formats has two separate slots.
    std::map<std::pair<MaxAdFormat, std::string>, Slot> slots_;
    // Keyed by unit alone: creating an MRec under a banner's unit id replaces that banner.
    std::map<std::string, Banner> banners_;
};

} // namespace kv
