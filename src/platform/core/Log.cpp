/*
 * Passes each log line to the registered sinks in the order they were added. The sink list and its
 * mutex form one process-wide state that adding, removing and writing share.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace kv {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // Held while the sinks run, so lines from different threads don't interleave; the mutex isn't
    // recursive, so a sink must not call Log itself.
    std::lock_guard lock(s.mutex);
    for (auto& sink : s.sinks)
        sink->write(level, text);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Erases every entry for this sink, as addSink keeps duplicates.
    std::erase(s.sinks, sink);
}

void Log::removeAllSinks() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
}

} // namespace kv
