/*
 * Converts between a count of microseconds and calendar fields, with chrono handling the dates and
 * plain arithmetic the time of day. fromParts checks nothing, so isValid has to pass first. For
 * such fields parts gives back exactly what fromParts was given.
 */
#include "platform/device/DateTime.h"

#include <chrono>

namespace kv {

namespace {
constexpr std::int64_t kMicrosPerDay = 86400LL * 1000000LL;

// Rounds down where C++ division rounds toward zero: -1 over a day gives -1, not 0. The divisor
// must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
} // namespace

bool DateTime::isValid(const Parts& p) {
    using namespace std::chrono;
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31)
        return false;
    // The day limit above is the same for every month; ok() refuses the rest, such as 30 February.
    const year_month_day ymd{year{p.year}, month{static_cast<unsigned>(p.month)},
                             day{static_cast<unsigned>(p.day)}};
    return ymd.ok() && p.hour >= 0 && p.hour < 24 && p.minute >= 0 && p.minute < 60 &&
           p.second >= 0 && p.second < 60 && p.microsecond >= 0 && p.microsecond < 1000000;
}

DateTime DateTime::fromParts(const Parts& p) {
    using namespace std::chrono;
    const sys_days days{year{p.year} / month{static_cast<unsigned>(p.month)} /
                        day{static_cast<unsigned>(p.day)}};
    const std::int64_t seconds = p.hour * 3600LL + p.minute * 60LL + p.second;
    return {days.time_since_epoch().count() * kMicrosPerDay + seconds * 1000000LL + p.microsecond};
}

DateTime::Parts DateTime::parts() const {
    using namespace std::chrono;
    const std::int64_t dayNumber = floorDiv(micros, kMicrosPerDay);
    // Never negative, even before 1970: micros of -1 gives day -1 and 86399999999 here, the last
    // microsecond of 1969-12-31.
    std::int64_t inDay = micros - dayNumber * kMicrosPerDay;
    const year_month_day ymd{sys_days{days{dayNumber}}};
    Parts p;
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.microsecond = static_cast<int>(inDay % 1000000);
    inDay /= 1000000;
    p.second = static_cast<int>(inDay % 60);
    p.minute = static_cast<int>(inDay / 60 % 60);
    p.hour = static_cast<int>(inDay / 3600);
    return p;
}

} // namespace kv
