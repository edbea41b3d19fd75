#pragma once

#include "platform/core/LogSink.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kv {

struct LogLine {
    LogLevel level;
    std::string text;
};

// Keeps every line for tests and the scenario runner; installs itself for its lifetime.
class CaptureLogSink : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear();

    // Creates a sink and adds it to the log; the guard removes it again.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        CaptureLogSink& operator*() const { return *sink_; }
        CaptureLogSink* operator->() const { return sink_.get(); }

    private:
        std::shared_ptr<CaptureLogSink> sink_;
    };

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace kv
