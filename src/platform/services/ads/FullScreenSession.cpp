#include "platform/services/ads/FullScreenSession.h"

#include "platform/core/Log.h"
#include "platform/services/ads/AdOffer.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/AdServerConnection.h"

namespace kv {

namespace {
struct Session {
    std::weak_ptr<AdServerConnection> connection;
    CallbackReceiver receiver;
    FullScreenSession::Handlers handlers;
    std::string adId;
    bool earned = false;
    bool rewarded = false;
    bool closed = false;

    // Grants the reward the server's answer carries, once, and only when it was earned.
    void grantFrom(const AdServerAnswer& answer) {
        if (!earned || rewarded || !answer.ok() || !answer.body.contains("reward"))
            return;
        const auto& r = answer.body["reward"];
        if (!r.is_object() || !r.contains("label") || !r["label"].is_string() ||
            !r.contains("amount") || !r["amount"].is_number_integer()) {
            Log::warning("[AdServer] The reward in the answer for ad '" + adId +
                         "' is not {label, amount}; no reward is given");
            return;
        }
        rewarded = true;
        if (handlers.rewarded)
            handlers.rewarded(r["label"].get<std::string>(), r["amount"].get<int>());
    }
};

void report(const std::shared_ptr<Session>& s, const char* event,
            std::function<void(const AdServerAnswer&)> then) {
    auto c = s->connection.lock();
    if (!c)
        return;
    c->call("/v1/events", {{"id", s->adId}, {"event", event}}, s->receiver,
            [s, event, then = std::move(then)](const AdServerAnswer& a) {
                // A refused second reward is the server doing its job, not a fault.
                if (!a.ok() && !(a.kind == AdServerAnswer::Kind::Rejected && a.status == 409))
                    Log::warning("[AdServer] The " + std::string(event) + " of ad '" + s->adId +
                                 "' could not be reported: " + a.detail);
                if (then)
                    then(a);
            });
}
} // namespace

bool FullScreenSession::start(const std::shared_ptr<AdServerConnection>& connection,
                              AdPresenter& presenter, const AdOffer& offer,
                              CallbackReceiver receiver, Handlers handlers) {
    auto s = std::make_shared<Session>();
    s->connection = connection;
    s->receiver = receiver;
    s->handlers = std::move(handlers);
    s->adId = offer.id;

    FullScreenAdView view;
    view.creative = offer.creative;
    view.format = offer.format;
    view.rewardSeconds = offer.rewarded ? 5.0f : 0.0f;

    FullScreenAdHandlers h;
    h.shown = [s] {
        if (auto c = s->connection.lock())
            c->deliver(s->receiver, [s] {
                if (s->handlers.shown)
                    s->handlers.shown();
            });
        report(s, "impression", nullptr);
    };
    h.clicked = [s] {
        if (auto c = s->connection.lock())
            c->deliver(s->receiver, [s] {
                if (s->handlers.clicked)
                    s->handlers.clicked();
            });
        report(s, "click", nullptr);
    };
    h.rewardEarned = [s] {
        if (s->earned)
            return;
        s->earned = true;
        report(s, "reward", [s](const AdServerAnswer& a) { s->grantFrom(a); });
    };
    h.closed = [s] {
        if (s->closed)
            return;
        s->closed = true;
        report(s, "close", [s](const AdServerAnswer& a) {
            s->grantFrom(a);
            if (s->handlers.closed)
                s->handlers.closed();
        });
    };
    return presenter.presentFullScreen(view, std::move(h));
}

} // namespace kv
