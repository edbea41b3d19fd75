/*
 * Loads a banner offer, keeps it drawn through the presenter and reports its events. Loading,
 * showing, hiding and moving all end in `draw`, which compares the current state with what should
 * be on screen and either shows or hides the banner under its key. The first drawing of each offer
 * also reports an impression to the server. The token is the receiver of every server answer, and
 * once it is reset the public calls do nothing visible.
 */
#include "platform/services/ads/AdmobClientBanner.h"

#include "platform/core/Log.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/AdServerConnection.h"
#include "platform/services/ads/AdmobErrors.h"

namespace kv {

namespace {
BannerAnchor anchorOf(AdmobAdPosition p) {
    switch (p) {
    case AdmobAdPosition::Top:
        return BannerAnchor::TopCenter;
    case AdmobAdPosition::Bottom:
        return BannerAnchor::BottomCenter;
    case AdmobAdPosition::TopLeft:
        return BannerAnchor::TopLeft;
    case AdmobAdPosition::TopRight:
        return BannerAnchor::TopRight;
    case AdmobAdPosition::BottomLeft:
        return BannerAnchor::BottomLeft;
    case AdmobAdPosition::BottomRight:
        return BannerAnchor::BottomRight;
    case AdmobAdPosition::Center:
        return BannerAnchor::Centered;
    }
    // Reached only by a value outside the enumerators.
    return BannerAnchor::BottomCenter;
}
} // namespace

AdmobClientBanner::AdmobClientBanner(std::string key, std::string unit, AdmobAdSize size,
                                     AdmobAdPosition position,
                                     std::weak_ptr<AdServerConnection> connection,
                                     std::shared_ptr<AdPresenter> presenter)
    : key_(std::move(key)), unit_(std::move(unit)), size_(size), position_(position),
      connection_(std::move(connection)), presenter_(std::move(presenter)) {}

AdmobClientBanner::~AdmobClientBanner() {
    // Harmless after an explicit `destroy`, which returns early once the token is gone.
    destroy();
}

void AdmobClientBanner::addEvents(CallbackReceiver receiver, AdmobBannerEvents events) {
    subscribers_.push_back({receiver, std::move(events)});
}

template <class F> void AdmobClientBanner::emit(F call) const {
    // A copy, because a handler may subscribe another receiver or destroy the banner while the
    // loop runs.
    const std::vector<Subscriber> subs = subscribers_;
    for (const Subscriber& s : subs)
        if (s.receiver.alive())
            call(s.events);
}

// One load at a time: a call made while another is under way is ignored, not queued, and its
// request is lost.
void AdmobClientBanner::loadAd(const AdmobAdRequest& request) {
    auto c = connection_.lock();
    if (!c || !token_ || loading_)
        return;
    loading_ = true;
    // The size alone picks the format: 300x250 asks for "mrec", anything else, such as 320x50, for
    // "banner".
    const bool mrec = size_.width == 300 && size_.height == 250;
    c->call("/v1/ads",
            {{"network", "admob"},
             {"unit", unit_},
             {"format", mrec ? "mrec" : "banner"},
             {"keywords", request.keywords}},
            token_, [this](const AdServerAnswer& a) {
                // Cleared before any event goes out, so a handler may call `loadAd` again right
                // away, for instance to retry after a failure.
                loading_ = false;
                std::string problem;
                std::optional<AdOffer> offer = AdOffer::fromServer(
                    a, "[AdmobClient] The ad server's answer for banner '" + unit_ + "'", problem);
                if (!offer) {
                    const AdmobAdError e = admobErrorOf(a, problem);
                    emit([&](const AdmobBannerEvents& ev) {
                        if (ev.onBannerAdLoadFailed)
                            ev.onBannerAdLoadFailed(e);
                    });
                    // `offer_` has not been touched, so after a failed reload the previous ad
                    // stays on screen.
                    return;
                }
                offer_ = std::move(offer);
                // A new offer earns its own impression, even when it replaces one already counted.
                impressionCounted_ = false;
                emit([&](const AdmobBannerEvents& ev) {
                    if (ev.onBannerAdLoaded)
                        ev.onBannerAdLoaded();
                });
                draw();
            });
}

// May be called as often as the state changes; repeated calls redraw the same key. Loading an
// offer, then hiding, showing and moving the banner still counts one impression.
void AdmobClientBanner::draw() {
    if (!isVisible()) {
        presenter_->hideBanner(key_);
        return;
    }
    BannerView view;
    view.creative = offer_->creative;
    view.anchor = anchorOf(position_);
    view.size = {static_cast<float>(size_.width), static_cast<float>(size_.height)};
    view.clicked = [this, alive = std::weak_ptr<int>(token_)] {
        auto c = connection_.lock();
        if (alive.expired() || !c || !offer_)
            return;
        // Subscribers hear of the click when the server's answer arrives, whatever that answer
        // says.
        c->call("/v1/events", {{"id", offer_->id}, {"event", "click"}}, token_,
                [this](const AdServerAnswer&) {
                    emit([&](const AdmobBannerEvents& ev) {
                        if (ev.onAdClicked)
                            ev.onAdClicked();
                    });
                });
    };
    presenter_->showBanner(key_, view);
    if (impressionCounted_)
        return;
    // Set before the report is sent, so a redraw while the answer is still on its way does not
    // send a second one.
    impressionCounted_ = true;
    // Reported on the next frame, like every event of the network.
    auto c = connection_.lock();
    if (!c)
        return;
    // Taken now and copied into the callback, so a load that replaces `offer_` meanwhile cannot
    // change the amount reported. A revenue of 0.002 becomes 2000 millionths, the half rounding to
    // the nearest.
    const AdmobAdValue value{offer_->currency,
                             static_cast<std::int64_t>(offer_->revenue * 1e6 + 0.5), 1};
    // The answer is not looked at: impression and paid events go out, in this order, even when the
    // report failed.
    c->call("/v1/events", {{"id", offer_->id}, {"event", "impression"}}, token_,
            [this, value](const AdServerAnswer&) {
                emit([&](const AdmobBannerEvents& ev) {
                    if (ev.onAdImpressionRecorded)
                        ev.onAdImpressionRecorded();
                });
                emit([&](const AdmobBannerEvents& ev) {
                    if (ev.onAdPaid)
                        ev.onAdPaid(value);
                });
            });
}

void AdmobClientBanner::show() {
    // Remembered even when nothing is loaded yet, so the wish holds for the offer that arrives
    // later.
    wanted_ = true;
    if (token_)
        draw();
}

void AdmobClientBanner::hide() {
    wanted_ = false;
    if (token_)
        draw();
}

void AdmobClientBanner::setPosition(AdmobAdPosition position) {
    // Stored first, so a banner not yet loaded appears at the new place and one on screen is moved
    // by the redraw.
    position_ = position;
    if (token_)
        draw();
}

void AdmobClientBanner::destroy() {
    if (!token_)
        return;
    // The presenter keeps banners by key, so this one must be taken down here; the later calls on
    // a destroyed banner no longer reach `draw`.
    presenter_->hideBanner(key_);
    token_.reset();
    subscribers_.clear();
    offer_.reset();
}

} // namespace kv
