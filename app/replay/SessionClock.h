#pragma once

#include "platform/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

struct SessionLog;

// The clock of a session that can be recorded and replayed. At the start of every frame it
// gives the frame's real length and pins the wall clock (DeviceClock) and the network
// reachability for the whole frame, so everything the game reads from the machine during a
// frame is one value a recording can keep:
// - simulated: frames of 1/fps seconds; the wall clock starts at a fixed moment and moves
//   by exactly the frames' lengths; reachability stays as set;
// - real (the window): the steady clock's frame lengths, the system's wall clock and the
//   machine's reachability, read once a frame;
// - playback: what a recording says for each frame, else as simulated.
class SessionClock : public Clock {
public:
    static std::unique_ptr<SessionClock> simulated(double fps, std::int64_t startUtc, int utcOffset,
                                                   int reachability);
    static std::unique_ptr<SessionClock> real();
    static std::unique_ptr<SessionClock> playback(const SessionLog& log);
    ~SessionClock() override; // the device clock goes back to the system's

    double advance() override;

    // Told each frame's length and wall clock (microseconds, UTC) as the frame starts.
    std::function<void(std::int64_t frame, double seconds, std::int64_t wall)> onFrame;
    // Told when the reachability read at a frame's start differs from the last frame's.
    std::function<void(std::int64_t frame, int reachability)> onReachability;

    std::int64_t frame() const { return frame_; }
    int utcOffset() const { return offset_; }
    std::int64_t startUtc() const { return start_; }
    int reachability() const { return reachability_; }

private:
    enum class Kind { Simulated, Real, Playback };
    explicit SessionClock(Kind kind) : kind_(kind) {}
    void pinReachability(int value);

    Kind kind_;
    double frameSeconds_ = 1.0 / 60.0;
    std::int64_t start_ = 0;
    double elapsed_ = 0; // simulated wall seconds since start_
    int offset_ = 0;
    int reachability_ = 0;
    std::int64_t frame_ = 0; // frames begun
    std::optional<std::chrono::steady_clock::time_point> last_;
    const SessionLog* log_ = nullptr;
};

} // namespace kv
