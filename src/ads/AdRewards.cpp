/*
 * Pairs each stored callback with a fresh shared record; paying the newest record also clears the
 * manager's copy.
 */
#include "ads/AdRewards.h"

#include "ads/Ads_Manager.h"

namespace kv {

std::shared_ptr<AdRewards::Pending> AdRewards::store(RewardUserDelegate callback) {
    Ads_Manager::NotifyReward = callback;
    current_ = std::make_shared<Pending>();
    current_->pay = std::move(callback);
    return current_;
}

void AdRewards::pay(const std::shared_ptr<Pending>& reward) {
    if (!reward || reward->paid)
        return;
    // Set before the callback runs, so a repeated report during it pays nothing.
    reward->paid = true;
    if (reward == current_)
        Ads_Manager::NotifyReward = nullptr; // used
    if (reward->pay)
        reward->pay();
}

} // namespace kv
