#pragma once

#include "platform/services/CallbackReceiver.h"

#include <functional>
#include <memory>
#include <string>

namespace kv {

class AdPresenter;
class AdServerConnection;
struct AdOffer;

// One full-screen ad from show to close, shared by both network clients: puts the offer on
// the presenter, reports impression, click, reward and close to the ad server, and hands the
// client its events on the main thread in that order. The reward is given at most once, and
// only when the player watched to the end and the server granted it; a doubled or missing
// grant changes nothing else. An earned reward is kept in the store (RewardsInFlight) from
// before its report leaves until it is paid, so a grant the game dies before seeing is paid
// on the next start (RewardRecovery). The close event always follows, answered or not.
class FullScreenSession {
public:
    struct Handlers {
        std::function<void()> shown;
        std::function<void()> clicked;
        std::function<void(const std::string& label, int amount)> rewarded;
        std::function<void()> closed;
    };
    // False when the presenter already shows something full-screen.
    static bool start(const std::shared_ptr<AdServerConnection>& connection, AdPresenter& presenter,
                      const AdOffer& offer, CallbackReceiver receiver, Handlers handlers);
};

} // namespace kv
