/*
 * Reads the settings of an ad unit from JSON as changes laid over a base. Absent keys keep the
 * base value, and the first bad value ends the reading with an error that names its key. Keys it
 * does not know are ignored.
 */
#include "platform/services/ads/AdUnitSettings.h"

#include <nlohmann/json.hpp>

namespace kv {

namespace {
// Returns true for an absent key too, leaving `out` alone; a key present with null is an error.
// Both limits are included.
template <class T>
bool read(const nlohmann::json& j, const char* key, T& out, std::string& error, double min,
          double max) {
    if (!j.contains(key))
        return true;
    const auto& v = j[key];
    if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
        error = std::string(key) + ": expected a number from " + std::to_string(min) + " to " +
                std::to_string(max);
        return false;
    }
    // The range was checked as a double, so the conversion cannot overflow the int fields; a
    // fraction is cut off there, so a latencyMs of 250.9 becomes 250.
    out = v.get<T>();
    return true;
}
} // namespace

std::optional<AdUnitSettings>
AdUnitSettings::fromJson(const nlohmann::json& j, const AdUnitSettings& base, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object of unit settings";
        return std::nullopt;
    }
    // Works on a copy, so a failure halfway leaves `base` as it was.
    AdUnitSettings s = base;
    if (!read(j, "fill", s.fill, error, 0, 1) ||
        !read(j, "latencyMs", s.latencyMs, error, 0, 60000) ||
        !read(j, "failRate", s.failRate, error, 0, 1) ||
        !read(j, "revenue", s.revenue, error, 0, 1000) ||
        !read(j, "expiresInSeconds", s.expiresInSeconds, error, 1, 7 * 86400) ||
        !read(j, "rewardAmount", s.rewardAmount, error, 0, 1000000))
        return std::nullopt;
    if (j.contains("malformed")) {
        if (!j["malformed"].is_boolean()) {
            error = "malformed: expected true or false";
            return std::nullopt;
        }
        s.malformed = j["malformed"].get<bool>();
    }
    if (j.contains("reward")) {
        const auto& r = j["reward"];
        if (!r.is_string() || (r != "once" && r != "twice" && r != "never")) {
            error = "reward: expected \"once\", \"twice\" or \"never\"";
            return std::nullopt;
        }
        s.reward = r.get<std::string>();
    }
    if (j.contains("rewardLabel")) {
        if (!j["rewardLabel"].is_string()) {
            error = "rewardLabel: expected a text";
            return std::nullopt;
        }
        s.rewardLabel = j["rewardLabel"].get<std::string>();
    }
    return s;
}

} // namespace kv
