/*
 * Declares the log sink that prints to stderr, for use through the LogSink interface.
 */
#pragma once

#include "platform/core/LogSink.h"

namespace kv {

class StderrLogSink : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;
};

} // namespace kv
