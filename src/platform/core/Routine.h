#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace kv {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, NextFixedStep, GameSeconds, RealSeconds, Child };
    Kind kind = Kind::None;
    double until = 0.0;     // game or real time, for the timed kinds
    std::int64_t frame = 0; // frame in which the wait began
    RoutineId child = 0;    // for Kind::Child
};

// A timed step sequence written as a C++20 coroutine:
//     Routine Blink() { for (;;) { toggle(); co_await WaitForSeconds{0.5f}; } }
// Start it with Behaviour::startRoutine(Blink()).
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineId id = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // `co_await child()` inside a routine runs the child (same owner) and resumes
    // the parent in the first pass after the child has finished.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
void setWait(Routine::Handle h, RoutineWait::Kind kind, double seconds);
} // namespace detail

// What a routine's `co_await` takes: a wait of one kind, timed ones for `seconds`.
template <RoutineWait::Kind K> struct RoutineAwait {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::setWait(h, K, seconds); }
    void await_resume() const noexcept {}
};

// Waits game seconds (scaled time): never ends at time scale 0.
using WaitForSeconds = RoutineAwait<RoutineWait::Kind::GameSeconds>;
// Waits real seconds, unaffected by the time scale.
using WaitForSecondsRealtime = RoutineAwait<RoutineWait::Kind::RealSeconds>;
// Resumes after the next frame's per-frame calls.
using NextFrame = RoutineAwait<RoutineWait::Kind::NextFrame>;
// Resumes after the next fixed step.
using NextFixedStep = RoutineAwait<RoutineWait::Kind::NextFixedStep>;

} // namespace kv
