/*
 * Pairs a log sink with a watcher thread. The running game raises an atomic beat counter through
 * alive(), and the watcher looks about once a second whether it has moved; write() keeps the
 * recent lines that a hang report prints. The mutex guards the stop flag, the error count and both
 * line lists.
 */
#include "RunGuard.h"

#include "platform/core/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace kv {

std::shared_ptr<RunGuard> RunGuard::start(int patienceSeconds) {
    std::shared_ptr<RunGuard> guard(new RunGuard());
    Log::addSink(guard);
    // The thread gets a raw pointer because a shared one would keep the guard alive for as long as
    // the thread runs.
    guard->thread_ = std::thread([g = guard.get(), patienceSeconds] { g->watch(patienceSeconds); });
    return guard;
}

RunGuard::~RunGuard() {
    endWatch();
}

void RunGuard::stop() {
    Log::removeSink(shared_from_this());
    endWatch();
}

void RunGuard::endWatch() {
    {
        std::lock_guard lock(mutex_);
        // stop() and the destructor both come here; the later call finds the flag set and leaves.
        if (stopping_)
            return;
        stopping_ = true;
    }
    // The mutex is released by now, since the watcher must take it again to wake up and end.
    stopped_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void RunGuard::watch(int patienceSeconds) {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = beats_;
    auto since = std::chrono::steady_clock::now();
    while (!stopping_) {
        stopped_.wait_for(lock, std::chrono::seconds(1));
        if (stopping_)
            return;
        const std::uint64_t now = beats_;
        if (now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
            continue;
        }
        if (std::chrono::steady_clock::now() - since < std::chrono::seconds(patienceSeconds))
            continue;
        std::fprintf(stderr, "korvessa: hang: no frame ended for %d s; the last lines logged:\n",
                     patienceSeconds);
        for (const std::string& line : recent_)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers, which might wait for the stuck frame.
        std::_Exit(3);
    }
}

void RunGuard::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    std::string line = std::string("[") + logLevelName(level) + "] " + std::string(text);
    // Keeps at most 20 lines by dropping the oldest first.
    if (recent_.size() >= 20)
        recent_.erase(recent_.begin());
    recent_.push_back(line);
    if (level == LogLevel::Info)
        return;
    std::fprintf(stderr, "%s\n", line.c_str());
    if (level == LogLevel::Error) {
        ++errors_;
        if (first_.size() < 10)
            first_.push_back(std::string(text));
    }
}

std::size_t RunGuard::errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

std::vector<std::string> RunGuard::firstErrors() const {
    std::lock_guard lock(mutex_);
    return first_;
}

} // namespace kv
