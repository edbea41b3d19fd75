#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace kv {

// How the ad server answers for one unit (or one format, or every unit): the share of
// requests it fills, how long it takes, how often it fails and what goes wrong.
struct AdUnitSettings {
    double fill = 1.0;      // 0..1, share of ad requests answered with an ad
    int latencyMs = 0;      // before every answer for the unit (unit: ms)
    double failRate = 0.0;  // 0..1, share of requests answered with a server error
    bool malformed = false; // answer ad requests with text that is not JSON
    double revenue = 0.002; // paid per impression (unit: USD)
    int expiresInSeconds = 4 * 3600;
    // Rewarded formats: "once" grants the reward when the player earns it; "twice" grants it
    // again with the close report (a faulty server); "never" grants nothing.
    std::string reward = "once";
    std::string rewardLabel = "Coins";
    int rewardAmount = 3;

    // Keys missing from `j` keep the values of `base`; null with `error` naming the key when a
    // value has the wrong type or range.
    static std::optional<AdUnitSettings> fromJson(const nlohmann::json& j,
                                                  const AdUnitSettings& base, std::string& error);
};

} // namespace kv
