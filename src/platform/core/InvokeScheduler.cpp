/*
 * Queues named component calls in a binary heap with the earliest due time in front. Cancelling
 * only marks entries, which stay in the heap until run pops them, so live_ rather than the heap's
 * size counts pending calls. Run takes due entries one by one, requeues the repeating ones and
 * then calls the target.
 */
#include "platform/core/InvokeScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace kv {

void InvokeScheduler::push(Entry e) {
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), later);
    ++live_;
}

void InvokeScheduler::add(Component& target, std::string operation, double due, float repeatRate) {
    push({due, ++seq_, Ref<Component>(&target), &target, std::move(operation), repeatRate});
}

void InvokeScheduler::cancel(const Component& target) {
    // Marking leaves due and seq alone, so the heap order holds without a rebuild.
    for (auto& e : heap_)
        if (!e.cancelled && e.key == &target) {
            e.cancelled = true;
            --live_;
        }
}

void InvokeScheduler::cancel(const Component& target, std::string_view operation) {
    for (auto& e : heap_)
        if (!e.cancelled && e.key == &target && e.operation == operation) {
            e.cancelled = true;
            --live_;
        }
}

bool InvokeScheduler::isPending(const Component& target) const {
    return std::any_of(heap_.begin(), heap_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.key == &target; });
}

bool InvokeScheduler::isPending(const Component& target, std::string_view operation) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return !e.cancelled && e.key == &target && e.operation == operation;
    });
}

void InvokeScheduler::run(double now) {
    // Bounded so a tiny repeat rate after a long stall cannot hang the frame.
    for (int guard = 0; guard < 100000 && !heap_.empty() && heap_.front().due <= now; ++guard) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.cancelled)
            continue;
        // Cancelled entries were already counted off when they were marked.
        --live_;
        Component* target = e.target.get();
        if (!target || target->isDestroyPending())
            continue;
        // Requeued before the call, so an operation that cancels itself also stops its next pass.
        // Counting from due rather than now keeps the rhythm: due 1.0, repeat 0.5 and now 2.0
        // gives three calls in this run and leaves 2.5 queued.
        if (e.repeat > 0.0f) {
            Entry next = e;
            next.due += e.repeat;
            next.seq = ++seq_;
            push(std::move(next));
        }
        if (!target->call(e.operation))
            target->type().reportMissingOperation(
                e.operation, "[" + target->type().name() + "] Cannot invoke '" + e.operation +
                                 "': no such operation without argument");
    }
}

} // namespace kv
