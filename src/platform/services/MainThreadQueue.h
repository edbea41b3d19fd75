#pragma once

#include "platform/services/CallbackReceiver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv {

class World;

// Hands callbacks from service threads to the game's main thread. Any thread may post; the
// callbacks run at the start of the next frame (the frame's input stage), in the order they
// were posted, each only if its receiver is still there. A callback posted while the queue
// runs waits for the frame after. The main thread is the one that created the queue.
class MainThreadQueue {
public:
    MainThreadQueue();

    // A queue in the world's frame. Service threads may still post after the world is gone
    // (those callbacks never run), and the world may outlive the queue.
    static std::shared_ptr<MainThreadQueue> install(World& world);

    void post(CallbackReceiver receiver, std::function<void()> callback);
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Runs what was posted before this call (the frame's beginFrame does this).
    void runPending();
    std::size_t pendingCount() const;
    std::size_t droppedCount() const { return dropped_; }
    // Blocks until something is posted or the time is up; for tests and tools that wait for
    // a service thread without a frame loop. True when work is pending.
    bool waitForPosted(std::chrono::milliseconds timeout);

    // Service threads count the work they have taken on and not yet posted back, so a
    // scripted run can wait until the services are quiet.
    void workBegun() { ++busy_; }
    void workEnded() { --busy_; }
    // Nothing under way on a service thread and nothing waiting to run.
    bool idle() const { return busy_ == 0 && pendingCount() == 0; }

    void beginFrame();

    // Runs that must repeat exactly (headless, replays): each frame first waits, up to
    // `patience`, until no service thread has work under way, then runs the answers in the
    // order of the threads that posted them (by name; each thread's own in posting order),
    // so the same requests get the same answers in the same frames. False: as they come.
    void setLockstep(bool lockstep, std::chrono::milliseconds patience = std::chrono::seconds(10));
    // Told the poster of every callback as it runs ("" for a thread without a name).
    void setRunObserver(std::function<void(const std::string& poster)> observer) {
        runObserver_ = std::move(observer);
    }
    // A replay of a recorded run: each frame asks which posters' callbacks ran in it, in
    // order, and runs exactly those (waiting for them to be posted, up to the patience);
    // the rest wait for a later frame. Empty: the lockstep or free order.
    void setPlayback(std::function<std::vector<std::string>()> postersThisFrame) {
        playback_ = std::move(postersThisFrame);
    }
    // Names the calling thread as a poster (service workers name theirs).
    static void namePosterThread(std::string name);

private:
    struct Entry {
        CallbackReceiver receiver;
        std::function<void()> callback;
        std::string poster;
    };
    void run(std::vector<Entry>& batch);
    // Waits until no work is under way (or the patience is spent); false when it was spent.
    bool waitQuiet();
    void playBack();
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<Entry> entries_;
    std::size_t dropped_ = 0; // main thread only
    std::atomic<int> busy_{0};
    bool lockstep_ = false;
    std::chrono::milliseconds patience_{10000};
    std::function<void(const std::string&)> runObserver_;
    std::function<std::vector<std::string>()> playback_;
};

} // namespace kv
