/*
 * Runs coroutines one step at a time. Starting a routine takes over its handle, appends an entry
 * and runs the body at once; an await then leaves a RoutineWait in the promise, which resumeFrame
 * or resumeFixed later tests. Both passes gather the due ids first and look each one up again
 * before resuming it, because a running body may start or stop routines. While executing_ shows a
 * body running, a finished entry is only marked, and compact frees its coroutine frame later.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TimeState.h"
#include "platform/core/World.h"

#include <algorithm>

namespace kv {

void Routine::promise_type::unhandled_exception() {
    // Returning instead of rethrowing lets the coroutine reach its final suspend point, so
    // resumeAt sees it as done and finishes it like any other.
    Log::error("Routine ended by an exception");
}

namespace detail {
void setWait(Routine::Handle h, RoutineWait::Kind kind, double seconds) {
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    World* world = World::current();
    if (!world)
        return;
    const TimeState& t = world->time();
    // Waits are stored as the current frame or an absolute deadline: 2 game seconds asked for at
    // time 10 gives until = 12.
    w.frame = t.frameCount;
    if (kind == RoutineWait::Kind::GameSeconds)
        w.until = t.time + seconds;
    else if (kind == RoutineWait::Kind::RealSeconds)
        w.until = t.realtimeSinceStartup + seconds;
}
} // namespace detail

void Routine::await_suspend(Handle parent) {
    World* world = World::current();
    RoutineWait& w = parent.promise().wait;
    w.kind = RoutineWait::Kind::Child;
    // Id 0 belongs to no entry, so if no child can be started the parent counts as ready in the
    // next resumeFrame.
    w.child = 0;
    if (!world)
        return;
    Component* owner = world->routines().ownerOf(parent.promise().id);
    // The child runs to its first suspension inside this call. The reference w survives growth of
    // entries_ because the promise lives in the coroutine frame, not in the vector.
    if (owner)
        w.child = world->routines().start(*owner, std::move(*this));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle)
            e.handle.destroy();
}

Component* RoutineScheduler::ownerOf(RoutineId id) const {
    const Entry* e = find(id);
    return e ? e->owner.get() : nullptr;
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h)
        return 0;
    RoutineId id = ++lastId_;
    h.promise().id = id;
    entries_.push_back({id, Ref<Component>(&owner), &owner, h});
    // The routine may already be over when its id is returned; isRunning then gives false.
    resumeAt(entries_.size() - 1);
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) {
    // Entries stay in the order they were started, which is rising id order.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, RoutineId wanted) { return e.id < wanted; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->find(id);
}

void RoutineScheduler::finish(Entry& e) {
    e.finished = true;
    // A frame that is executing right now is freed once it has suspended.
    if (e.handle && executing_ == 0) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::stop(RoutineId id) {
    if (Entry* e = find(id); e && !e->finished)
        finish(*e);
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.ownerKey == &owner && !e.finished)
            finish(e);
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    const Entry* e = find(id);
    return e && !e->finished;
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.finished; }));
}

void RoutineScheduler::resumeAt(std::size_t index) {
    // Copied out first, since the body may grow entries_ and leave references into it dangling.
    Routine::Handle h = entries_[index].handle;
    RoutineId id = entries_[index].id;
    // Resumes nest: when routine 5 starts child 6, running_ goes 5, 6, 5 and executing_ goes 1, 2,
    // 1.
    RoutineId outer = running_;
    running_ = id;
    ++executing_;
    h.promise().wait = {};
    h.resume();
    --executing_;
    running_ = outer;
    // The vector may have grown while the body ran (child routines): look it up again.
    Entry* e = find(id);
    if (e && (h.done() || e->finished))
        finish(*e);
    // Compacting shifts indices and Entry pointers, so callers must find an entry again by id
    // after this method.
    if (executing_ == 0)
        compact();
}

void RoutineScheduler::compact() {
    for (auto& e : entries_)
        if (e.finished && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    // Erasing keeps the remaining entries in id order, which the binary search in find relies on.
    std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

void RoutineScheduler::resumeFrame(const TimeState& t) {
    std::size_t n = entries_.size();
    std::vector<RoutineId> due;
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (e.finished || !e.handle)
            continue;
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            // A wait recorded in frame 10 is ready from frame 11, not later in the same frame.
            ready = t.frameCount > w.frame;
            break;
        case RoutineWait::Kind::GameSeconds:
            ready = t.time >= w.until;
            break;
        case RoutineWait::Kind::RealSeconds:
            ready = t.realtimeSinceStartup >= w.until;
            break;
        case RoutineWait::Kind::Child:
            // Tested before any body runs, so a parent whose child finishes during this pass
            // resumes in the next one.
            ready = !isRunning(w.child);
            break;
        default:
            break;
        }
        if (ready)
            due.push_back(e.id);
    }
    for (RoutineId id : due) {
        Entry* e = find(id);
        if (!e || e->finished)
            continue; // stopped by a routine that ran before it in this pass
        if (!e->owner) {
            finish(*e);
            continue;
        }
        // The entry is kept but its body does not run while the owner awaits destruction.
        if (e->owner->isDestroyPending())
            continue;
        resumeAt(static_cast<std::size_t>(e - entries_.data()));
    }
    compact();
}

void RoutineScheduler::resumeFixed() {
    // Ids are gathered first, so a routine that waits for the next fixed step again is not resumed
    // twice in this one.
    std::vector<RoutineId> due;
    for (const Entry& e : entries_)
        if (!e.finished && e.handle &&
            e.handle.promise().wait.kind == RoutineWait::Kind::NextFixedStep)
            due.push_back(e.id);
    for (RoutineId id : due) {
        Entry* e = find(id);
        if (e && !e->finished && e->owner && !e->owner->isDestroyPending())
            resumeAt(static_cast<std::size_t>(e - entries_.data()));
    }
    compact();
}

} // namespace kv
