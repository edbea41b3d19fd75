#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class AdServerConnection;
struct AdServerAnswer;

// Pays, once, the rewards an earlier run of the game earned but did not live to pay: at start
// it asks the ad server about every reward left in flight (RewardsInFlight). One the server
// granted is paid through the installed payer and taken out of the store in the same frame,
// then reported as credited; one whose report never reached the server is reported again;
// one the server does not know (a server that restarted, the embedded one of an earlier run)
// is dropped. Whatever cannot be settled now (no answer, no payer yet) waits for the next start.
class RewardRecovery {
public:
    // What the game pays for a recovered reward: the requester of the video is long gone, so
    // the game says once, process-wide, what a rewarded video is worth.
    using Payer = std::function<void(const std::string& label, int amount)>;
    // Returns the payer installed before.
    static Payer setPayer(Payer payer);

    explicit RewardRecovery(std::shared_ptr<AdServerConnection> connection);
    // Asks the server; the answers come back on the main thread at the start of a frame.
    void start();

    // Tells the server that rewards were paid (also after an ordinary grant).
    static void reportCredited(AdServerConnection& connection, const std::string& adId);

private:
    // Asks about `ids`; a reward whose report never arrived is reported when `reportPending`.
    void ask(const std::vector<std::string>& ids, bool reportPending);
    void settle(const std::string& adId, const AdServerAnswer& answer);
    void pay(const std::string& adId, const std::string& label, int amount);

    std::shared_ptr<AdServerConnection> connection_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace kv
