#pragma once

#include "platform/services/analytics/AnalyticsSink.h"

#include <vector>

namespace kv {

// Keeps every event, for tests.
class MemoryAnalytics : public AnalyticsSink {
public:
    void record(const AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<AnalyticsEvent> events;
};

} // namespace kv
