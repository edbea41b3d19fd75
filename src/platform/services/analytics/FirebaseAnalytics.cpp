/*
 * Forwards events unchanged to the shared analytics sink, under the channel name "firebase".
 */
#include "platform/services/analytics/FirebaseAnalytics.h"

#include "platform/services/analytics/Analytics.h"

namespace kv {

void FirebaseAnalytics::logEvent(std::string name, AnalyticsParams params) {
    Analytics::report("firebase", std::move(name), std::move(params));
}

} // namespace kv
