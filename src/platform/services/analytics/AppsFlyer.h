#pragma once

#include "platform/services/analytics/AnalyticsEvent.h"

#include <string>

namespace kv {

struct AdRevenue {
    std::string monetizationNetwork; // the ad network that served the ad
    std::string mediationNetwork;    // e.g. "applovin_max"
    double revenue = 0.0;
    std::string currency = "USD";
    AnalyticsParams additionalParams; // e.g. "ad_unit", "ad_type"
};

// Ad revenue, reported as the event "ad_revenue" with the fields above in that order,
// followed by the additional parameters.
class AppsFlyer {
public:
    static void logAdRevenue(const AdRevenue& revenue);
};

} // namespace kv
