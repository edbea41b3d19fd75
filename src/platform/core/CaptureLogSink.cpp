/*
 * Collects log lines in memory under a mutex, so writing and reading may happen on different
 * threads. `Scope` shares its sink with the log from construction to destruction.
 */
#include "platform/core/CaptureLogSink.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace kv {

void CaptureLogSink::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

// Returns a copy, which later writes do not alter.
std::vector<LogLine> CaptureLogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself: `count` does, and this mutex cannot be locked twice by one thread. Only
// whole lines match, not parts.
bool CaptureLogSink::contains(std::string_view text) const {
    return count(text) > 0;
}

int CaptureLogSink::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

void CaptureLogSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

CaptureLogSink::Scope::Scope() : sink_(std::make_shared<CaptureLogSink>()) {
    Log::addSink(sink_);
}

CaptureLogSink::Scope::~Scope() {
    Log::removeSink(sink_);
}

} // namespace kv
