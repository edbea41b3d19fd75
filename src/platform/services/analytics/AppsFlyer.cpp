/*
 * Turns an ad revenue record into an ordered parameter list and reports it on the "appsflyer"
 * channel.
 */
#include "platform/services/analytics/AppsFlyer.h"

#include "platform/services/analytics/Analytics.h"

namespace kv {

void AppsFlyer::logAdRevenue(const AdRevenue& r) {
    AnalyticsParams params = {{"monetizationNetwork", r.monetizationNetwork},
                              {"mediationNetwork", r.mediationNetwork},
                              {"revenue", r.revenue},
                              {"currency", r.currency}};
    // Appended as they come, so a repeated key appears twice.
    params.insert(params.end(), r.additionalParams.begin(), r.additionalParams.end());
    Analytics::report("appsflyer", "ad_revenue", std::move(params));
}

} // namespace kv
