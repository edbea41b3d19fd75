#pragma once

#include "platform/services/analytics/AnalyticsEvent.h"
#include "platform/services/analytics/AnalyticsSink.h"

#include <memory>
#include <string>

namespace kv {

// The engine's custom-event channel, and the installed sink all channels report to.
// Without a sink, events are dropped.
class Analytics {
public:
    static void use(std::shared_ptr<AnalyticsSink> sink);
    static void customEvent(std::string name, AnalyticsParams params = {});
    // Stamps the time and hands the event to the sink.
    static void report(std::string channel, std::string name, AnalyticsParams params);
};

} // namespace kv
