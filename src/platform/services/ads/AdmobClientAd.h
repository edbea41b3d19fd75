/*
 * Declares the loaded ad as a one-time object that keeps its offer, its subscribers and the token
 * its callbacks depend on.
 */
#pragma once

#include "platform/services/ads/AdOffer.h"
#include "platform/services/ads/AdmobFullScreenAd.h"

#include <memory>
#include <vector>

namespace kv {

class AdPresenter;
class AdServerConnection;

// A full-screen ad loaded by AdmobClient.
class AdmobClientAd : public AdmobFullScreenAd {
public:
    AdmobClientAd(AdmobFormat format, std::string unit, AdOffer offer,
                  std::weak_ptr<AdServerConnection> connection,
                  std::shared_ptr<AdPresenter> presenter);

    AdmobFormat format() const override { return format_; }
    const std::string& adUnitId() const override { return unit_; }
    bool canShowAd() const override;
    void addEvents(CallbackReceiver receiver, AdmobFullScreenEvents events) override;
    void show() override { show(nullptr); }
    void show(std::function<void(const AdmobReward&)> onUserEarnedReward) override;
    void destroy() override;

private:
    struct Subscriber {
        CallbackReceiver receiver;
        AdmobFullScreenEvents events;
    };
    template <class F> void emit(F call) const;
    void failToShow(std::string message);

    AdmobFormat format_;
    std::string unit_;
    AdOffer offer_;
    // Weak, so an ad the game still holds does not keep the connection's thread running; lock it
    // before each use and expect null.
    std::weak_ptr<AdServerConnection> connection_;
    std::shared_ptr<AdPresenter> presenter_;
    // Only its lifetime matters, not its value: it is the receiver for this ad's callbacks, and
    // null means destroyed.
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    std::vector<Subscriber> subscribers_;
    // Never goes back to false, so showing again takes a newly loaded ad.
    bool shown_ = false;
};

} // namespace kv
