#pragma once

namespace kv {

// Source of real frame durations: simulated for tests and headless runs, the
// steady clock in the window.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call gives the first frame's length).
    virtual double advance() = 0;
};

} // namespace kv
