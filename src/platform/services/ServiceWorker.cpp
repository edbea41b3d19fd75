/*
 * Runs queued jobs one after another on a thread that lives as long as the object. The thread
 * takes the poster name of the worker first, so what its jobs post to the main thread queue
 * carries that name.
 */
#include "platform/services/ServiceWorker.h"

#include "platform/services/MainThreadQueue.h"

namespace kv {

// The thread may enter loop at once, so it relies on thread_ being declared last, after the
// members loop uses.
ServiceWorker::ServiceWorker(std::string name)
    : name_(std::move(name)), thread_([this] { loop(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ServiceWorker::run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ServiceWorker::loop() {
    MainThreadQueue::namePosterThread(name_);
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so a job can queue another and callers of run do not wait for it.
        job();
    }
}

} // namespace kv
