/*
 * Requests ads from the ad server, keeps the offers that come back and hands them to the
 * presenter. A full-screen ad passes through loadAd into a slot, and showAd takes it out again to
 * start a session. A banner passes through createBanner and requestBanner; after that, drawBanner
 * brings the screen in line with the stored state whenever that state changes. Answers arrive in
 * lambdas tied to token_, which update the state first and raise events through emit afterwards,
 * so a handler that calls back into the client meets the new state.
 */
#include "platform/services/ads/MaxClient.h"

#include "platform/core/Log.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ads/AdServerConnection.h"
#include "platform/services/ads/FullScreenSession.h"

namespace kv {

// There is no default case, so a compiler can warn when a new code has no name here. The return
// after the switch covers values outside the enumerators.
const char* maxErrorCodeName(MaxErrorCode code) {
    switch (code) {
    case MaxErrorCode::Unspecified:
        return "Unspecified";
    case MaxErrorCode::NoFill:
        return "NoFill";
    case MaxErrorCode::AdLoadFailed:
        return "AdLoadFailed";
    case MaxErrorCode::AdDisplayFailed:
        return "AdDisplayFailed";
    case MaxErrorCode::NetworkError:
        return "NetworkError";
    case MaxErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case MaxErrorCode::NoNetwork:
        return "NoNetwork";
    case MaxErrorCode::FullscreenAdAlreadyShowing:
        return "FullscreenAdAlreadyShowing";
    case MaxErrorCode::FullscreenAdNotReady:
        return "FullscreenAdNotReady";
    }
    return "Unspecified";
}

// These strings go out in the "format" field of the /v1/ads requests, so changing one changes what
// the server is asked for.
const char* maxFormatName(MaxAdFormat format) {
    switch (format) {
    case MaxAdFormat::Interstitial:
        return "interstitial";
    case MaxAdFormat::Rewarded:
        return "rewarded";
    case MaxAdFormat::AppOpen:
        return "app_open";
    case MaxAdFormat::Banner:
        return "banner";
    case MaxAdFormat::MRec:
        return "mrec";
    }
    return "interstitial";
}

namespace {
// The spelling handlers receive in MaxAdInfo::adFormat. It cannot be derived from maxFormatName by
// upper-casing: "interstitial" becomes "INTER" and "app_open" becomes "APPOPEN".
const char* infoFormat(MaxAdFormat format) {
    switch (format) {
    case MaxAdFormat::Interstitial:
        return "INTER";
    case MaxAdFormat::Rewarded:
        return "REWARDED";
    case MaxAdFormat::AppOpen:
        return "APPOPEN";
    case MaxAdFormat::Banner:
        return "BANNER";
    case MaxAdFormat::MRec:
        return "MREC";
    }
    return "INTER";
}

// Maps position by position instead of casting, so the two enums need not share an order. The
// fallback equals the default position of a Banner.
BannerAnchor anchorOf(MaxBannerPosition p) {
    switch (p) {
    case MaxBannerPosition::TopLeft:
        return BannerAnchor::TopLeft;
    case MaxBannerPosition::TopCenter:
        return BannerAnchor::TopCenter;
    case MaxBannerPosition::TopRight:
        return BannerAnchor::TopRight;
    case MaxBannerPosition::Centered:
        return BannerAnchor::Centered;
    case MaxBannerPosition::CenterLeft:
        return BannerAnchor::CenterLeft;
    case MaxBannerPosition::CenterRight:
        return BannerAnchor::CenterRight;
    case MaxBannerPosition::BottomLeft:
        return BannerAnchor::BottomLeft;
    case MaxBannerPosition::BottomCenter:
        return BannerAnchor::BottomCenter;
    case MaxBannerPosition::BottomRight:
        return BannerAnchor::BottomRight;
    }
    return BannerAnchor::BottomCenter;
}

// Decides which path a format takes: loadAd and showAd refuse a format that fails this test, and
// createBanner accepts just the two others.
bool fullScreen(MaxAdFormat f) {
    return f == MaxAdFormat::Interstitial || f == MaxAdFormat::Rewarded ||
           f == MaxAdFormat::AppOpen;
}
} // namespace

MaxClient::MaxClient(std::shared_ptr<AdServerConnection> connection,
                     std::shared_ptr<AdPresenter> presenter)
    : connection_(std::move(connection)), presenter_(std::move(presenter)) {}

MaxClient::~MaxClient() {
    // Each drawn view holds a click callback that captures this, and the presenter is shared, so
    // visible banners are taken down before the client goes. The key must match the one drawBanner
    // uses.
    for (auto& [unit, banner] : banners_)
        if (banner.visible)
            presenter_->hideBanner("max:" + unit);
}

void MaxClient::setInitializedHandler(CallbackReceiver receiver,
                                      std::function<void(const MaxSdkConfiguration&)> handler) {
    initReceiver_ = receiver;
    initHandler_ = std::move(handler);
}

void MaxClient::initializeSdk() {
    // The key and the consent are read at this moment, so both have to be set before the call; a
    // later change is not part of this request.
    connection_->call("/v1/init", {{"network", "max"}, {"sdkKey", sdkKey_}, {"consent", consent_}},
                      token_, [this](const AdServerAnswer& a) {
                          MaxSdkConfiguration config;
                          config.isSuccessfullyInitialized = a.ok();
                          config.message = a.ok() ? "" : a.detail;
                          // Set before the handler runs, so isInitialized() already gives the
                          // right answer inside it. A failed start after a good one sets it back
                          // to false.
                          initialized_ = a.ok();
                          if (!a.ok())
                              Log::warning("[MaxClient] The SDK could not start: " + a.detail);
                          if (initHandler_ && initReceiver_.alive())
                              initHandler_(config);
                      });
}

void MaxClient::addEvents(MaxAdFormat format, CallbackReceiver receiver, MaxAdEvents events) {
    subscribers_[format].push_back({receiver, std::move(events)});
}

template <class F> void MaxClient::emit(MaxAdFormat format, F call) {
    // A copy: a handler may subscribe more handlers.
    const std::vector<Subscriber> subs = subscribers_[format];
    // The receiver is tested right before its own call and not once up front, because an earlier
    // handler in the same round may have destroyed a later one's receiver.
    for (const Subscriber& s : subs)
        if (s.receiver.alive())
            call(s.events);
}

MaxAdInfo MaxClient::infoOf(MaxAdFormat format, const std::string& unit,
                            const AdOffer* offer) const {
    MaxAdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = infoFormat(format);
    // Without an offer, as when no ad was ready, just the unit and format are filled in; the names
    // stay empty and the revenue stays 0.
    if (offer) {
        info.networkName = offer->networkName;
        info.creativeIdentifier = offer->creative.id;
        info.revenue = offer->revenue;
    }
    return info;
}

void MaxClient::loadFailed(MaxAdFormat format, const std::string& unit, const AdServerAnswer& a,
                           const std::string& problem) {
    // Built once, so that each subscriber gets the same error. Full-screen loads and banner loads
    // both end here when an answer yields no offer.
    const MaxErrorInfo e = errorOf(a, problem);
    emit(format, [&](const MaxAdEvents& ev) {
        if (ev.onAdLoadFailed)
            ev.onAdLoadFailed(unit, e);
    });
}

MaxErrorInfo MaxClient::errorOf(const AdServerAnswer& a, const std::string& problem) const {
    switch (a.kind) {
    case AdServerAnswer::Kind::Ok: // an answer that holds no ad
        return {MaxErrorCode::AdLoadFailed, problem};
    case AdServerAnswer::Kind::NoFill:
        return {MaxErrorCode::NoFill, "No fill"};
    case AdServerAnswer::Kind::TimedOut:
        return {MaxErrorCode::NetworkTimeout, a.detail};
    case AdServerAnswer::Kind::Refused:
    case AdServerAnswer::Kind::Failed:
        return {MaxErrorCode::NetworkError, a.detail};
    default:
        return {MaxErrorCode::AdLoadFailed, a.detail};
    }
}

void MaxClient::loadAd(MaxAdFormat format, const std::string& unit) {
    if (!fullScreen(format)) {
        Log::warning("[MaxClient] loadAd is for full-screen formats; banners load when created");
        return;
    }
    // The first load of a unit creates its slot. A request in flight or an unexpired offer makes
    // the call a no-op, while an expired offer is dropped below and replaced by a new request.
    Slot& slot = slots_[{format, unit}];
    if (slot.loading || (slot.offer && !slot.offer->expired()))
        return;
    slot.loading = true;
    slot.offer.reset();
    connection_->call(
        "/v1/ads", {{"network", "max"}, {"unit", unit}, {"format", maxFormatName(format)}}, token_,
        [this, format, unit](const AdServerAnswer& a) {
            Slot& s = slots_[{format, unit}];
            // Cleared before any event is raised, so an onAdLoadFailed handler can call loadAd
            // again at once; with the flag still set, that retry would be ignored.
            s.loading = false;
            std::string problem;
            std::optional<AdOffer> offer = AdOffer::fromServer(
                a, "[MaxClient] The ad server's answer for unit '" + unit + "'", problem);
            if (!offer)
                return loadFailed(format, unit, a, problem);
            s.offer = std::move(offer);
            const MaxAdInfo info = infoOf(format, unit, &*s.offer);
            emit(format, [&](const MaxAdEvents& ev) {
                if (ev.onAdLoaded)
                    ev.onAdLoaded(unit, info);
            });
        });
}

bool MaxClient::isAdReady(MaxAdFormat format, const std::string& unit) const {
    auto it = slots_.find({format, unit});
    return it != slots_.end() && it->second.offer && !it->second.offer->expired();
}

void MaxClient::showAd(MaxAdFormat format, const std::string& unit) {
    // This lambda may refer to the arguments because it is called before showAd returns. The one
    // given to deliver runs later and therefore copies what it needs.
    auto failDisplay = [&](MaxErrorCode code, std::string message) {
        const MaxErrorInfo e{code, std::move(message)};
        const MaxAdInfo info = infoOf(format, unit, nullptr);
        connection_->deliver(token_, [this, format, unit, e, info] {
            emit(format, [&](const MaxAdEvents& ev) {
                if (ev.onAdDisplayFailed)
                    ev.onAdDisplayFailed(unit, e, info);
            });
        });
    };
    // Banner formats also end here, so showAd on a banner unit reports that no ad is ready. An
    // expired offer counts as not ready too.
    if (!fullScreen(format) || !isAdReady(format, unit))
        return failDisplay(MaxErrorCode::FullscreenAdNotReady, "no ad is ready for " + unit);
    // Tested before the offer is taken out of the slot, so an ad refused here stays ready for a
    // later show.
    if (presenter_->isShowingFullScreen())
        return failDisplay(MaxErrorCode::FullscreenAdAlreadyShowing,
                           "another full-screen ad is on screen");

    Slot& slot = slots_[{format, unit}];
    // Copied because the reset below empties the slot, while the info and the session still need
    // the offer.
    const AdOffer offer = *slot.offer;
    slot.offer.reset(); // shown once; the caller loads the next
    const MaxAdInfo info = infoOf(format, unit, &offer);
    // Captures by value: the session's handlers run after showAd has returned, when references to
    // its locals would dangle.
    auto each = [this, format](auto call) { emit(format, call); };
    FullScreenSession::Handlers h;
    h.shown = [each, unit, info] {
        each([&](const MaxAdEvents& ev) {
            if (ev.onAdDisplayed)
                ev.onAdDisplayed(unit, info);
        });
        // Raised after the displayed round has reached each subscriber, so all of them hear of the
        // display before any hears of the revenue.
        each([&](const MaxAdEvents& ev) {
            if (ev.onAdRevenuePaid)
                ev.onAdRevenuePaid(unit, info);
        });
    };
    h.clicked = [each, unit, info] {
        each([&](const MaxAdEvents& ev) {
            if (ev.onAdClicked)
                ev.onAdClicked(unit, info);
        });
    };
    h.rewarded = [each, unit, info](const std::string& label, int amount) {
        const MaxReward reward{label, amount};
        each([&](const MaxAdEvents& ev) {
            if (ev.onAdReceivedReward)
                ev.onAdReceivedReward(unit, reward, info);
        });
    };
    h.closed = [each, unit, info] {
        each([&](const MaxAdEvents& ev) {
            if (ev.onAdHidden)
                ev.onAdHidden(unit, info);
        });
    };
    if (!FullScreenSession::start(connection_, *presenter_, offer, token_, std::move(h)))
        failDisplay(MaxErrorCode::FullscreenAdAlreadyShowing,
                    "another full-screen ad is on screen");
}

void MaxClient::createBanner(MaxAdFormat format, const std::string& unit,
                             MaxBannerPosition position) {
    if (format != MaxAdFormat::Banner && format != MaxAdFormat::MRec) {
        Log::warning("[MaxClient] createBanner is for banners and medium rectangles");
        return;
    }
    // Starts from a blank banner even if the unit exists: its extras, colour, width and offer are
    // dropped, and it is hidden until showBanner. Clearing the loading flag also lets the request
    // below go out while an older one is still under way.
    destroyBanner(unit);
    Banner& b = banners_[unit];
    b.format = format;
    b.position = position;
    ++b.generation;
    requestBanner(unit);
}

void MaxClient::requestBanner(const std::string& unit) {
    Banner& b = banners_[unit];
    if (b.loading)
        return;
    b.loading = true;
    const MaxAdFormat format = b.format;
    // Sent along so the answer can be matched to the banner that asked. A first create gives
    // generation 1; creating the unit again makes it 2 in destroyBanner and 3 in createBanner, so
    // the answer carrying 1 is ignored.
    const int generation = b.generation;
    connection_->call(
        "/v1/ads", {{"network", "max"}, {"unit", unit}, {"format", maxFormatName(format)}}, token_,
        [this, unit, format, generation](const AdServerAnswer& a) {
            auto it = banners_.find(unit);
            if (it == banners_.end() || it->second.generation != generation)
                return; // destroyed while loading
            Banner& b = it->second;
            b.loading = false;
            std::string problem;
            std::optional<AdOffer> offer = AdOffer::fromServer(
                a, "[MaxClient] The ad server's answer for banner '" + unit + "'", problem);
            if (!offer)
                return loadFailed(format, unit, a, problem);
            b.offer = std::move(offer);
            // A new offer is a new impression. If the banner is hidden, drawBanner shows nothing
            // and the impression waits until the banner is first drawn.
            b.impressionCounted = false;
            drawBanner(unit);
            const MaxAdInfo info = infoOf(format, unit, &*b.offer);
            emit(format, [&](const MaxAdEvents& ev) {
                if (ev.onAdLoaded)
                    ev.onAdLoaded(unit, info);
            });
        });
}

void MaxClient::drawBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end())
        return;
    Banner& b = it->second;
    const std::string key = "max:" + unit;
    // Being asked for and having an ad are both required. When showBanner comes before the answer,
    // this hides the key, and the draw made by the answer puts the banner up.
    if (!b.visible || !b.offer) {
        presenter_->hideBanner(key);
        return;
    }
    BannerView view;
    view.creative = b.offer->creative;
    view.anchor = anchorOf(b.position);
    // The adaptive flag wins over a set width: with it the width is 0, without it a width of 728
    // gives 728 x 50, and 0 or a negative one gives 320 x 50. Medium rectangles ignore both.
    const bool adaptive = b.extras["adaptive_banner"] == "true";
    if (b.format == MaxAdFormat::MRec)
        view.size = {300.0f, 250.0f};
    else
        view.size = {adaptive ? 0.0f : (b.width > 0 ? b.width : 320.0f), 50.0f};
    const MaxAdFormat format = b.format;
    const MaxAdInfo info = infoOf(format, unit, &*b.offer);
    // The offer's id and info are copied, so a click is reported for the ad that was drawn even if
    // the banner's offer has been replaced since.
    view.clicked = [this, unit, format, info, id = b.offer->id] {
        connection_->call("/v1/events", {{"id", id}, {"event", "click"}}, token_,
                          [this, unit, format, info](const AdServerAnswer&) {
                              emit(format, [&](const MaxAdEvents& ev) {
                                  if (ev.onAdClicked)
                                      ev.onAdClicked(unit, info);
                              });
                          });
    };
    if (b.background) {
        view.hasBackground = true;
        view.background = *b.background;
    }
    presenter_->showBanner(key, view);
    // Moving, recolouring or hiding and showing a banner all draw it again, but an offer is
    // reported once. The flag is set before the request goes out, so a redraw ahead of the answer
    // does not send a second one.
    if (b.impressionCounted)
        return;
    b.impressionCounted = true;
    connection_->call("/v1/events", {{"id", b.offer->id}, {"event", "impression"}}, token_,
                      [this, unit, format, info](const AdServerAnswer&) {
                          emit(format, [&](const MaxAdEvents& ev) {
                              if (ev.onAdRevenuePaid)
                                  ev.onAdRevenuePaid(unit, info);
                          });
                      });
}

void MaxClient::setBannerExtraParameter(const std::string& unit, const std::string& key,
                                        const std::string& value) {
    if (auto it = banners_.find(unit); it != banners_.end()) {
        it->second.extras[key] = value;
        drawBanner(unit);
    }
}

void MaxClient::setBannerBackgroundColor(const std::string& unit, Color color) {
    if (auto it = banners_.find(unit); it != banners_.end()) {
        it->second.background = color;
        drawBanner(unit);
    }
}

void MaxClient::setBannerWidth(const std::string& unit, float width) {
    if (auto it = banners_.find(unit); it != banners_.end()) {
        it->second.width = width;
        drawBanner(unit);
    }
}

void MaxClient::showBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end())
        return;
    // Set before the request, so the answer finds the banner wanted and draws it. If a load is
    // already under way, requestBanner does nothing and that load's answer does the drawing.
    it->second.visible = true;
    // A banner that failed to load tries again when it is asked for, as the SDK's refresh would.
    if (!it->second.offer)
        requestBanner(unit);
    drawBanner(unit);
}

void MaxClient::hideBanner(const std::string& unit) {
    if (auto it = banners_.find(unit); it != banners_.end()) {
        it->second.visible = false;
        drawBanner(unit);
    }
}

void MaxClient::updateBannerPosition(const std::string& unit, MaxBannerPosition position) {
    if (auto it = banners_.find(unit); it != banners_.end()) {
        it->second.position = position;
        drawBanner(unit);
    }
}

void MaxClient::destroyBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end())
        return;
    presenter_->hideBanner("max:" + unit);
    // The entry stays in the map with its counter raised. Erasing it would restart the count at 0,
    // and a re-created banner could then accept an answer meant for the old one.
    const int generation = it->second.generation;
    it->second = Banner{};
    it->second.generation = generation + 1;
}

bool MaxClient::isBannerShowing(const std::string& unit) const {
    auto it = banners_.find(unit);
    // A banner that was asked for but is still loading, or whose load failed, does not count as
    // showing.
    return it != banners_.end() && it->second.visible && it->second.offer;
}

} // namespace kv
