#pragma once

#include "platform/core/Clock.h"

namespace kv {

// Every frame lasts exactly 1/fps real seconds: same input, same result.
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(double framesPerSecond = 60.0) : frame_(1.0 / framesPerSecond) {}
    double advance() override { return frame_; }
    void setFrameSeconds(double seconds) { frame_ = seconds; }

private:
    double frame_;
};

} // namespace kv
