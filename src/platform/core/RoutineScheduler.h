#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

namespace kv {

class Component;
struct TimeState;

// Runs the routines of one world. Routines resume at frame granularity in the
// order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    bool isRunning(RoutineId id) const;
    std::size_t count() const;
    // The id of the routine started last (ids count up from 1; 0 before the first).
    RoutineId lastStarted() const { return lastId_; }

    // After the per-frame calls: waits for frames, game and real seconds, children.
    void resumeFrame(const TimeState& time);
    // After each fixed step.
    void resumeFixed();

    Component* ownerOf(RoutineId id) const;
    // The routine whose body is executing now (0 when none).
    RoutineId runningId() const { return running_; }

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        bool finished = false;
    };
    Entry* find(RoutineId id);
    const Entry* find(RoutineId id) const;
    void resumeAt(std::size_t index);
    void finish(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    RoutineId lastId_ = 0;
    RoutineId running_ = 0;
    int executing_ = 0; // nesting depth of resume calls; finished frames are freed at depth 0
};

} // namespace kv
