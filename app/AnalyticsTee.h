#pragma once

#include "platform/services/analytics/AnalyticsSink.h"

#include <memory>
#include <vector>

namespace kv {

// Hands every event to several sinks (the run's file and, in scripted runs, a memory copy).
class AnalyticsTee : public AnalyticsSink {
public:
    void add(std::shared_ptr<AnalyticsSink> sink) { sinks_.push_back(std::move(sink)); }
    void record(const AnalyticsEvent& event) override {
        for (auto& s : sinks_)
            s->record(event);
    }

private:
    std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
};

} // namespace kv
