/*
 * Callbacks cross from service threads to the main thread through one list guarded by a mutex.
 * Posting appends an entry stamped with the posting thread's name; each frame takes entries out
 * under the lock and calls them with it released, so a callback may itself post. What a frame
 * takes depends on the mode: with a playback function the entries it names, in lockstep those
 * present once the services are quiet, sorted by poster, and otherwise whatever has arrived.
 */
#include "platform/services/MainThreadQueue.h"

#include "platform/core/Log.h"
#include "platform/services/SharedFrameHook.h"

#include <algorithm>

namespace kv {

namespace {
// Per thread, so post can read it without a lock; a thread that was never named posts under the
// empty name, which sorts first in lockstep.
thread_local std::string t_posterName;
}

void MainThreadQueue::namePosterThread(std::string name) {
    t_posterName = std::move(name);
}

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

std::shared_ptr<MainThreadQueue> MainThreadQueue::install(World& world) {
    auto queue = std::make_shared<MainThreadQueue>();
    SharedFrameHook<MainThreadQueue>::install(world, queue);
    return queue;
}

void MainThreadQueue::post(CallbackReceiver receiver, std::function<void()> callback) {
    {
        std::lock_guard lock(mutex_);
        entries_.push_back({std::move(receiver), std::move(callback), t_posterName});
    }
    // Wakes all waiters, since lockstep, playback and waitForPosted sleep on this one condition,
    // each for its own reason.
    posted_.notify_all();
}

void MainThreadQueue::beginFrame() {
    if (playback_)
        return playBack();
    if (lockstep_ && !waitQuiet())
        Log::error("The outside services were still busy after " +
                   std::to_string(patience_.count()) + " ms; their answers come late");
    runPending();
}

// The patience also bounds the wait in playBack, whether lockstep is on or off.
void MainThreadQueue::setLockstep(bool lockstep, std::chrono::milliseconds patience) {
    lockstep_ = lockstep;
    patience_ = patience;
}

bool MainThreadQueue::waitQuiet() {
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    std::unique_lock lock(mutex_);
    while (busy_ > 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // workEnded signals nothing, so the short time-out is what gets the count looked at again.
        // The wait also releases the mutex, without which a busy service could not post its
        // answer.
        posted_.wait_for(lock, std::chrono::milliseconds(1));
    }
    return true;
}

void MainThreadQueue::runPending() {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(entries_);
    }
    // The sort must be stable to keep each poster's own order: b1, a1, b2 runs as a1, b1, b2.
    if (lockstep_)
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Entry& a, const Entry& b) { return a.poster < b.poster; });
    run(batch);
}

void MainThreadQueue::run(std::vector<Entry>& batch) {
    for (Entry& e : batch) {
        // Told before the receiver is checked, so the names include entries that are then dropped.
        if (runObserver_)
            runObserver_(e.poster);
        // Checked now, not when posted: the receiver may have gone with a scene change
        // while the answer was on its way.
        if (e.receiver.alive())
            e.callback();
        else
            ++dropped_;
    }
}

void MainThreadQueue::playBack() {
    const std::vector<std::string> wanted = playback_();
    if (wanted.empty())
        return;
    // Takes each wanted poster's oldest entry, in the recorded order, once all are there.
    std::vector<Entry> batch;
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    std::unique_lock lock(mutex_);
    // Each pass picks afresh and takes nothing out until every wanted name has an entry; on a
    // time-out the entries found so far stay queued.
    for (;;) {
        std::vector<std::size_t> picked;
        for (const std::string& poster : wanted) {
            auto from = entries_.begin();
            for (;;) {
                // Skips entries already picked, so a name wanted twice gets two entries: with ads,
                // config, ads queued and ads, ads wanted, the picks are 0 and 2.
                from = std::find_if(from, entries_.end(),
                                    [&](const Entry& e) { return e.poster == poster; });
                const auto at = static_cast<std::size_t>(from - entries_.begin());
                if (from == entries_.end() ||
                    std::find(picked.begin(), picked.end(), at) == picked.end())
                    break;
                ++from;
            }
            if (from == entries_.end())
                break;
            picked.push_back(static_cast<std::size_t>(from - entries_.begin()));
        }
        if (picked.size() == wanted.size()) {
            for (std::size_t at : picked)
                batch.push_back(std::move(entries_[at]));
            std::vector<std::size_t> sorted = picked;
            // Erases from the highest index down, as each erase shifts the entries behind it:
            // removing 2 and then 0 leaves config.
            std::sort(sorted.rbegin(), sorted.rend());
            for (std::size_t at : sorted)
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.unlock();
            Log::error("A recorded answer of the outside services never came; the replay "
                       "goes on without it");
            return;
        }
        posted_.wait_for(lock, std::chrono::milliseconds(1));
    }
    lock.unlock();
    run(batch);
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
