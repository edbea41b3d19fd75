/*
 * Shows one loaded full-screen offer, once, and reports what happens to its subscribers. `show`
 * checks the ad and the screen, then hands a set of handlers to a full-screen session, which calls
 * them as the ad is shown, clicked, rewarded and closed. The token ties pending callbacks to this
 * ad: destroying the ad resets it, after which the ad can neither be shown nor report a failure.
 */
#include "platform/services/ads/AdmobClientAd.h"

#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/AdServerConnection.h"
#include "platform/services/ads/FullScreenSession.h"

namespace kv {

AdmobClientAd::AdmobClientAd(AdmobFormat format, std::string unit, AdOffer offer,
                             std::weak_ptr<AdServerConnection> connection,
                             std::shared_ptr<AdPresenter> presenter)
    : format_(format), unit_(std::move(unit)), offer_(std::move(offer)),
      connection_(std::move(connection)), presenter_(std::move(presenter)) {}

bool AdmobClientAd::canShowAd() const {
    return token_ && !shown_ && !offer_.expired();
}

void AdmobClientAd::addEvents(CallbackReceiver receiver, AdmobFullScreenEvents events) {
    subscribers_.push_back({receiver, std::move(events)});
}

template <class F> void AdmobClientAd::emit(F call) const {
    // Iterates over a copy, because a handler may call `addEvents` or `destroy` and change the
    // list. Receivers are tested right before their call, since an earlier handler may have ended
    // a later one.
    const std::vector<Subscriber> subs = subscribers_;
    for (const Subscriber& s : subs)
        if (s.receiver.alive())
            call(s.events);
}

// Goes through the connection instead of calling subscribers directly, so they hear of the failure
// after `show` has returned. After `destroy`, or once the connection is gone, nothing is reported.
void AdmobClientAd::failToShow(std::string message) {
    auto c = connection_.lock();
    if (!c || !token_)
        return;
    const AdmobAdError e{0, std::move(message)};
    c->deliver(token_, [this, e] {
        emit([&](const AdmobFullScreenEvents& ev) {
            if (ev.onAdFullScreenContentFailed)
                ev.onAdFullScreenContentFailed(e);
        });
    });
}

void AdmobClientAd::show(std::function<void(const AdmobReward&)> onUserEarnedReward) {
    if (!canShowAd())
        return failToShow(shown_ ? "The ad has already been shown." : "The ad is not ready.");
    auto c = connection_.lock();
    if (!c)
        return;
    if (presenter_->isShowingFullScreen())
        return failToShow("Another full-screen ad is on screen.");
    // Set before the session starts, so another `show` from then on is answered with "already been
    // shown".
    shown_ = true;
    FullScreenSession::Handlers h;
    // Revenue is converted to millionths and rounded: 0.002 gives 2000 + 0.5, cut to 2000. Without
    // the half, a product a hair below a whole number would lose one.
    const AdmobAdValue value{offer_.currency, static_cast<std::int64_t>(offer_.revenue * 1e6 + 0.5),
                             1};
    // Subscribers get opened, impression and paid in this order. Each is a separate pass, so all
    // of them hear of one event before the next begins.
    h.shown = [this, value] {
        emit([&](const AdmobFullScreenEvents& ev) {
            if (ev.onAdFullScreenContentOpened)
                ev.onAdFullScreenContentOpened();
        });
        emit([&](const AdmobFullScreenEvents& ev) {
            if (ev.onAdImpressionRecorded)
                ev.onAdImpressionRecorded();
        });
        emit([&](const AdmobFullScreenEvents& ev) {
            if (ev.onAdPaid)
                ev.onAdPaid(value);
        });
    };
    h.clicked = [this] {
        emit([&](const AdmobFullScreenEvents& ev) {
            if (ev.onAdClicked)
                ev.onAdClicked();
        });
    };
    // The reward goes to the callback given to `show`, not to the subscribers; the overload
    // without arguments passes null and the reward is dropped here.
    h.rewarded = [onUserEarnedReward](const std::string& label, int amount) {
        if (onUserEarnedReward)
            onUserEarnedReward(AdmobReward{label, static_cast<double>(amount)});
    };
    h.closed = [this] {
        emit([&](const AdmobFullScreenEvents& ev) {
            if (ev.onAdFullScreenContentClosed)
                ev.onAdFullScreenContentClosed();
        });
    };
    if (!FullScreenSession::start(c, *presenter_, offer_, token_, std::move(h)))
        failToShow("Another full-screen ad is on screen.");
}

void AdmobClientAd::destroy() {
    token_.reset(); // whatever is still on its way for this ad is dropped
    subscribers_.clear();
}

} // namespace kv
