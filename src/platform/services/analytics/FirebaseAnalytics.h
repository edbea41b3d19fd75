/*
 * Declares the entry point for events reported on the "firebase" channel.
 */
#pragma once

#include "platform/services/analytics/AnalyticsEvent.h"

#include <string>

namespace kv {

class FirebaseAnalytics {
public:
    static void logEvent(std::string name, AnalyticsParams params = {});
};

} // namespace kv
