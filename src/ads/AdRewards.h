#pragma once

#include "ads/AdTypes.h"

#include <memory>

namespace kv {

// The rewards of shown videos: each show gets its own pending reward (the requester's callback
// and whether it was paid), so a reward is paid at most once however often or late the network
// reports it, and a late report of an earlier video pays that video's requester. The latest
// callback is also the manager's `NotifyReward` until it is paid.
class AdRewards {
public:
    struct Pending {
        RewardUserDelegate pay;
        bool paid = false;
    };

    // The pending reward of a video about to show; it becomes `NotifyReward`.
    std::shared_ptr<Pending> store(RewardUserDelegate callback);
    // Pays `reward` unless it is empty or paid already; clears `NotifyReward` when it was its.
    void pay(const std::shared_ptr<Pending>& reward);

private:
    std::shared_ptr<Pending> current_; // the one NotifyReward holds
};

} // namespace kv
