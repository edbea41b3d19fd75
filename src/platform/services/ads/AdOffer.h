#pragma once

#include "platform/services/ads/AdCreative.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace kv {

struct AdServerAnswer;

// An ad the server handed out for one request, as both network clients keep it.
struct AdOffer {
    std::string id;
    std::string format;
    AdCreative creative;
    double revenue = 0.0; // (unit: USD)
    std::string currency = "USD";
    std::string networkName;
    std::chrono::steady_clock::time_point expires;
    bool rewarded = false;
    std::string rewardLabel;
    int rewardAmount = 0;

    bool expired() const { return std::chrono::steady_clock::now() >= expires; }
    // Null with `error` naming the key when the answer is not an ad.
    static std::optional<AdOffer> fromAnswer(const nlohmann::json& answer, std::string& error);
    // The ad of a server answer; none when the answer failed or holds no ad, which is then
    // logged as a warning starting with `what` ("[MaxClient] The answer for unit 'u'").
    static std::optional<AdOffer> fromServer(const AdServerAnswer& answer, const std::string& what,
                                             std::string& problem);
};

} // namespace kv
