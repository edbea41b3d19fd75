#pragma once

#include "platform/services/analytics/AnalyticsEvent.h"

namespace kv {

// Where reported events go.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void record(const AnalyticsEvent& event) = 0;
};

} // namespace kv
