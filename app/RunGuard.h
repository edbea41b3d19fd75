#pragma once

#include "platform/core/LogSink.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv {

// Watches an unattended run: every warning and error the game logs goes to standard error
// as it happens and errors are counted (a soak run fails on any), and a frame that does not
// end within the patience is a hang: it is reported with the last lines logged and the
// process ends with status 3.
class RunGuard : public LogSink, public std::enable_shared_from_this<RunGuard> {
public:
    static std::shared_ptr<RunGuard> start(int patienceSeconds = 120);
    ~RunGuard() override;

    void write(LogLevel level, std::string_view text) override;
    // Called once a frame (or more often): the run is moving.
    void alive() { ++beats_; }
    // Leaves the log and ends the watch (before the game is destroyed).
    void stop();

    std::size_t errors() const;
    std::vector<std::string> firstErrors() const;

private:
    RunGuard() = default;
    void watch(int patienceSeconds);
    void endWatch();

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::size_t errors_ = 0;
    std::vector<std::string> first_;  // the first errors, for the summary
    std::vector<std::string> recent_; // the last lines, for a hang report
    std::atomic<std::uint64_t> beats_{0};
    std::thread thread_;
};

} // namespace kv
