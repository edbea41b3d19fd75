#pragma once

#include <cstdint>

namespace kv {

// A moment on a clock face (local or UTC, as the caller took it), to the microsecond.
struct DateTime {
    std::int64_t micros = 0; // since 1970-01-01 00:00:00 on the same face

    struct Parts {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, microsecond = 0;
    };

    // The fields must name a real date and time (see isValid).
    static DateTime fromParts(const Parts& p);
    static bool isValid(const Parts& p);
    Parts parts() const;

    // (unit: seconds, with a fractional part) this minus `earlier`.
    double secondsSince(DateTime earlier) const {
        return static_cast<double>(micros - earlier.micros) / 1e6;
    }
    DateTime plusSeconds(double seconds) const {
        return {micros + static_cast<std::int64_t>(seconds * 1e6)};
    }
    friend bool operator==(DateTime a, DateTime b) { return a.micros == b.micros; }
};

} // namespace kv
