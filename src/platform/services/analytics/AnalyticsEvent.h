#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kv {

using AnalyticsValue = std::variant<std::int64_t, double, std::string, bool>;
// Kept in the order given: the reports read them that way.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string channel; // "firebase", "appsflyer" or "custom"
    std::string name;
    AnalyticsParams params;
    std::string time; // UTC, ISO 8601 with milliseconds
};

} // namespace kv
