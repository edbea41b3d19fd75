/*
 * Gives the real seconds since the previous call, from a clock that never runs backwards; the
 * first call reports 1/60 second.
 */
#pragma once

#include "platform/core/Clock.h"

#include <chrono>
#include <optional>

namespace kv {

class RealClock : public Clock {
public:
    double advance() override {
        auto now = std::chrono::steady_clock::now();
        double dt = last_ ? std::chrono::duration<double>(now - *last_).count() : 1.0 / 60.0;
        last_ = now;
        return dt;
    }

private:
    std::optional<std::chrono::steady_clock::time_point> last_;
};

} // namespace kv
