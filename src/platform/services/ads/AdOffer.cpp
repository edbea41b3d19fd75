/*
 * Checks an ad server's JSON answer and turns it into an offer with its own expiry time. An offer
 * is returned whole or not at all: the first bad field ends the reading with an error that names
 * it, and fromServer logs that error with the caller's description in front.
 */
#include "platform/services/ads/AdOffer.h"

#include "platform/core/Log.h"
#include "platform/services/ads/AdServerAnswer.h"

#include <nlohmann/json.hpp>

namespace kv {

std::optional<AdOffer> AdOffer::fromServer(const AdServerAnswer& a, const std::string& what,
                                           std::string& problem) {
    // A failed exchange is neither logged here nor described in problem; the caller has the answer
    // itself to look at.
    if (!a.ok())
        return std::nullopt;
    auto offer = fromAnswer(a.body, problem);
    if (!offer)
        Log::warning(what + " is not an ad: " + problem);
    return offer;
}

std::optional<AdOffer> AdOffer::fromAnswer(const nlohmann::json& a, std::string& error) {
    // Unlike the creative's texts, these must be present and not empty.
    auto text = [&](const char* key, std::string& out) {
        if (!a.contains(key) || !a[key].is_string() || a[key].get<std::string>().empty()) {
            error = std::string(key) + ": expected a text";
            return false;
        }
        out = a[key].get<std::string>();
        return true;
    };
    // The minimum itself is accepted, so a revenue of 0 is valid.
    auto number = [&](const char* key, double min, double& out) {
        if (!a.contains(key) || !a[key].is_number() || a[key].get<double>() < min) {
            error = std::string(key) + ": expected a number of at least " + std::to_string(min);
            return false;
        }
        out = a[key].get<double>();
        return true;
    };
    AdOffer o;
    double expiresIn = 0;
    if (!text("id", o.id) || !text("format", o.format) || !text("currency", o.currency) ||
        !text("network", o.networkName) || !number("revenue", 0, o.revenue) ||
        !number("expiresInSeconds", 1, expiresIn))
        return std::nullopt;
    if (!a.contains("creative")) {
        error = "creative: missing";
        return std::nullopt;
    }
    auto creative = AdCreative::fromJson(a["creative"], error);
    if (!creative) {
        // Gives the path of the bad key, as in "creative/title: expected a text".
        error = "creative/" + error;
        return std::nullopt;
    }
    o.creative = std::move(*creative);
    // The lifetime counts from the moment of parsing, on the steady clock, so setting the system
    // time does not shift it. It is kept to the millisecond: 1.5 seconds becomes 1500 ms.
    o.expires = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<long long>(expiresIn * 1000));
    // Without a reward the offer is still valid and stays unrewarded; a reward that is present
    // must be complete, with a whole number as its amount.
    if (a.contains("reward")) {
        const auto& r = a["reward"];
        if (!r.is_object() || !r.contains("label") || !r["label"].is_string() ||
            !r.contains("amount") || !r["amount"].is_number_integer()) {
            error = "reward: expected {label, amount}";
            return std::nullopt;
        }
        o.rewarded = true;
        o.rewardLabel = r["label"].get<std::string>();
        o.rewardAmount = r["amount"].get<int>();
    }
    return o;
}

} // namespace kv
