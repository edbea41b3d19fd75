/*
 * Stamps each reported event with the device clock's UTC time and passes it to one process-wide
 * sink. Custom events go through the same report call that the other channels use.
 */
#include "platform/services/analytics/Analytics.h"

#include "platform/device/DeviceClock.h"

#include <cstdio>

namespace kv {

namespace {
std::shared_ptr<AnalyticsSink> g_sink;

std::string isoTime(DateTime t) {
    const DateTime::Parts p = t.parts();
    char text[40];
    // Microseconds are cut, not rounded: 123999 prints as 123.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, p.microsecond / 1000);
    return text;
}
} // namespace

void Analytics::use(std::shared_ptr<AnalyticsSink> sink) {
    g_sink = std::move(sink);
}

void Analytics::customEvent(std::string name, AnalyticsParams params) {
    report("custom", std::move(name), std::move(params));
}

void Analytics::report(std::string channel, std::string name, AnalyticsParams params) {
    // Without a sink the clock is not even read.
    if (!g_sink)
        return;
    g_sink->record(
        {std::move(channel), std::move(name), std::move(params), isoTime(DeviceClock::utcNow())});
}

} // namespace kv
