#pragma once

#include "platform/core/LogSink.h"

#include <memory>
#include <string_view>

namespace kv {

// Process-wide log. Line texts are kept exactly as given: game code and tests compare them.
class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void removeAllSinks();
};

} // namespace kv
