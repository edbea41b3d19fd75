#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kv {

// One thread that runs jobs in the order they were given, the way a phone SDK does its
// network work off the main thread. Destroying it drops jobs not yet begun and waits for the
// one running (bounded by its own time-out).
class ServiceWorker {
public:
    explicit ServiceWorker(std::string name);
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void run(std::function<void()> job);
    bool isWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void loop();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace kv
