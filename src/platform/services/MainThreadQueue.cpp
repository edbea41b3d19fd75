#include "platform/services/MainThreadQueue.h"

#include "platform/services/SharedFrameHook.h"

namespace kv {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

std::shared_ptr<MainThreadQueue> MainThreadQueue::install(World& world) {
    auto queue = std::make_shared<MainThreadQueue>();
    SharedFrameHook<MainThreadQueue>::install(world, queue);
    return queue;
}

void MainThreadQueue::post(CallbackReceiver receiver, std::function<void()> callback) {
    {
        std::lock_guard lock(mutex_);
        entries_.push_back({std::move(receiver), std::move(callback)});
    }
    posted_.notify_all();
}

void MainThreadQueue::runPending() {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(entries_);
    }
    for (Entry& e : batch) {
        // Checked now, not when posted: the receiver may have gone with a scene change
        // while the answer was on its way.
        if (e.receiver.alive())
            e.callback();
        else
            ++dropped_;
    }
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

bool MainThreadQueue::waitForPosted(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !entries_.empty(); });
}

} // namespace kv
