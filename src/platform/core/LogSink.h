#pragma once

#include <string_view>

namespace kv {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

// Receives every log line; called under the log's lock, possibly from a loader thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

} // namespace kv
