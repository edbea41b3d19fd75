/*
 * Decides once per frame how long the frame lasted and which wall clock and reachability the game
 * sees until the next one. The factories pin these values as soon as a clock exists, and advance()
 * renews them by the clock's kind before it calls the callbacks. The pins sit in the static
 * DeviceClock and Application, so two living clocks would overwrite each other's values; the
 * destructor lifts both pins.
 */
#include "SessionClock.h"

#include "SessionLog.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceClock.h"

#include <cmath>

namespace kv {

std::unique_ptr<SessionClock> SessionClock::simulated(double fps, std::int64_t startUtc,
                                                      int utcOffset, int reachability) {
    std::unique_ptr<SessionClock> c(new SessionClock(Kind::Simulated));
    c->frameSeconds_ = 1.0 / fps;
    c->start_ = startUtc;
    c->offset_ = utcOffset;
    DeviceClock::setFixed({startUtc}, utcOffset);
    c->pinReachability(reachability);
    return c;
}

std::unique_ptr<SessionClock> SessionClock::real() {
    std::unique_ptr<SessionClock> c(new SessionClock(Kind::Real));
    DeviceClock::useSystemClock();
    const DateTime utc = DeviceClock::utcNow();
    c->start_ = utc.micros;
    c->offset_ = static_cast<int>(std::lround(DeviceClock::localNow().secondsSince(utc)));
    DeviceClock::setFixed(utc, c->offset_);
    Application::setInternetReachability(std::nullopt);
    c->pinReachability(static_cast<int>(Application::internetReachability()));
    return c;
}

std::unique_ptr<SessionClock> SessionClock::playback(const SessionLog& log) {
    const SessionLog::Header& h = log.header;
    // A header fps of 0 marks real frame lengths and would make 1/fps infinite, so 60 is used for
    // frames without a clock line.
    auto c = simulated(h.fps > 0 ? h.fps : SessionLog::kDefaultFps, h.startUtc, h.utcOffset,
                       h.reachability);
    c->kind_ = Kind::Playback;
    // Only the address is kept, so the log must outlive the clock.
    c->log_ = &log;
    return c;
}

SessionClock::~SessionClock() {
    DeviceClock::useSystemClock();
    Application::setInternetReachability(std::nullopt);
}

void SessionClock::pinReachability(int value) {
    reachability_ = value;
    Application::setInternetReachability(static_cast<NetworkReachability>(value));
}

double SessionClock::advance() {
    ++frame_;
    double seconds = frameSeconds_;
    switch (kind_) {
    case Kind::Real: {
        const auto now = std::chrono::steady_clock::now();
        seconds = last_ ? std::chrono::duration<double>(now - *last_).count() : 1.0 / 60.0;
        last_ = now;
        // The last frame left the clock fixed, so it must run again before utcNow() can give a new
        // time; the same goes for the reachability pin below.
        DeviceClock::useSystemClock();
        const DateTime utc = DeviceClock::utcNow();
        DeviceClock::setFixed(utc, offset_);
        Application::setInternetReachability(std::nullopt);
        const int r = static_cast<int>(Application::internetReachability());
        const bool changed = r != reachability_;
        pinReachability(r);
        if (onFrame)
            onFrame(frame_, seconds, utc.micros);
        if (changed && onReachability)
            onReachability(frame_, r);
        return seconds;
    }
    case Kind::Playback: {
        auto it = log_->frames.find(frame_);
        if (it != log_->frames.end()) {
            const SessionLog::Frame& f = it->second;
            if (f.reachability)
                pinReachability(*f.reachability);
            if (f.seconds)
                seconds = *f.seconds;
            if (f.wall) {
                DeviceClock::setFixed({*f.wall}, offset_);
                if (onFrame)
                    onFrame(frame_, seconds, *f.wall);
                return seconds;
            }
        }
        break;
    }
    case Kind::Simulated:
        break;
    }
    // The wall clock moves by exactly the frames so far (no rounding drift).
    elapsed_ += seconds;
    // Rounding the running sum, not each frame, keeps errors from piling up: three frames at 60
    // fps sum to 0.05 s and give 50000 microseconds, where three rounded frames of 16667 would
    // give 50001.
    const std::int64_t wall = start_ + static_cast<std::int64_t>(std::llround(elapsed_ * 1e6));
    DeviceClock::setFixed({wall}, offset_);
    if (onFrame)
        onFrame(frame_, seconds, wall);
    return seconds;
}

} // namespace kv
