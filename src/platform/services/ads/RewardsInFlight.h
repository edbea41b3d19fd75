#pragma once

#include <string>
#include <vector>

namespace kv {

// The rewards the player earned whose grant has not yet been paid, kept in the progress store
// (key kKey, a JSON list) so that a game that dies between the server's grant and the payment
// pays it on its next start. A reward is added, and saved, before its report leaves, and
// taken out in the same frame as it is paid, so the store holds it or its payment, never both
// and never neither. Main thread only; without a store nothing is kept.
class RewardsInFlight {
public:
    struct Reward {
        std::string adId;
        std::string label;
        int amount = 0;
    };
    static constexpr const char* kKey = "AdRewardsInFlight";
    static constexpr std::size_t kMaxKept = 100;

    static void add(const Reward& reward);
    static void remove(const std::string& adId);
    static std::vector<Reward> list();
};

} // namespace kv
