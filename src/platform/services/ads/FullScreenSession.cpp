#include "platform/services/ads/FullScreenSession.h"

#include "platform/core/Log.h"
#include "platform/services/ads/AdOffer.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/AdServerConnection.h"
#include "platform/services/ads/RewardRecovery.h"
#include "platform/services/ads/RewardsInFlight.h"

namespace kv {

namespace {
struct Session {
    std::weak_ptr<AdServerConnection> connection;
    CallbackReceiver receiver;
    FullScreenSession::Handlers handlers;
    std::string adId;
    std::string rewardLabel;
    int rewardAmount = 0;
    bool earned = false;
    bool rewarded = false;
    bool closed = false;

    // Grants the reward the server's answer carries, once, and only when it was earned. The
    // reward leaves the store's list of rewards in flight in the same frame as it is paid.
    void grantFrom(const AdServerAnswer& answer, bool rewardReport) {
        if (!earned || rewarded || !answer.ok())
            return; // unanswered: it stays in flight, for the next start to settle
        if (!answer.body.contains("reward")) {
            if (rewardReport)
                RewardsInFlight::remove(adId); // the server granted nothing
            return;
        }
        const auto& r = answer.body["reward"];
        if (!r.is_object() || !r.contains("label") || !r["label"].is_string() ||
            !r.contains("amount") || !r["amount"].is_number_integer()) {
            Log::warning("[AdServer] The reward in the answer for ad '" + adId +
                         "' is not {label, amount}; no reward is given");
            RewardsInFlight::remove(adId);
            return;
        }
        rewarded = true;
        RewardsInFlight::remove(adId);
        if (handlers.rewarded)
            handlers.rewarded(r["label"].get<std::string>(), r["amount"].get<int>());
        if (auto c = connection.lock())
            RewardRecovery::reportCredited(*c, adId);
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
    s->rewardLabel = offer.rewardLabel;
    s->rewardAmount = offer.rewardAmount;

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
        // Saved before the report leaves: if the game dies before the grant is paid, the next
        // start asks the server about it.
        RewardsInFlight::add({s->adId, s->rewardLabel, s->rewardAmount});
        report(s, "reward", [s](const AdServerAnswer& a) { s->grantFrom(a, true); });
    };
    h.closed = [s] {
        if (s->closed)
            return;
        s->closed = true;
        report(s, "close", [s](const AdServerAnswer& a) {
            s->grantFrom(a, false);
            if (s->handlers.closed)
                s->handlers.closed();
        });
    };
    return presenter.presentFullScreen(view, std::move(h));
}

} // namespace kv
