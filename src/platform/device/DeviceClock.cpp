/*
 * Answers clock reads from a fixed UTC instant when one is set, otherwise from the system clock.
 * The instant and its offset are process-wide, so setting them changes the time for all callers.
 */
#include "platform/device/DeviceClock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace kv {

namespace {
std::optional<DateTime> g_fixedUtc;
int g_fixedOffset = 0;

DateTime systemUtc() {
    using namespace std::chrono;
    return {duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()};
}

// Looks the offset up for the given instant, so it follows daylight saving. tm_gmtoff counts
// seconds east of UTC: 3600 for UTC+1.
int systemOffsetSeconds(DateTime utc) {
    const std::time_t t = static_cast<std::time_t>(utc.micros / 1000000);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}
} // namespace

DateTime DeviceClock::utcNow() {
    return g_fixedUtc ? *g_fixedUtc : systemUtc();
}

DateTime DeviceClock::localNow() {
    if (g_fixedUtc)
        return g_fixedUtc->plusSeconds(g_fixedOffset);
    // One reading serves both the offset lookup and the sum, so the two agree across an offset
    // change.
    const DateTime utc = systemUtc();
    return utc.plusSeconds(systemOffsetSeconds(utc));
}

void DeviceClock::setFixed(DateTime utc, int utcOffsetSeconds) {
    g_fixedUtc = utc;
    g_fixedOffset = utcOffsetSeconds;
}

void DeviceClock::advance(double seconds) {
    if (g_fixedUtc)
        g_fixedUtc = g_fixedUtc->plusSeconds(seconds);
}

void DeviceClock::useSystemClock() {
    // The stored offset may stay: it is read while an instant is set, and setFixed replaces both.
    g_fixedUtc.reset();
}

bool DeviceClock::isFixed() {
    return g_fixedUtc.has_value();
}

} // namespace kv
