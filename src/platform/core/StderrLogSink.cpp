/*
 * Prints each message to stderr as one line led by its level name; the explicit length is needed
 * because a string_view may lack a terminating null.
 */
#include "platform/core/StderrLogSink.h"

#include <cstdio>

namespace kv {

void StderrLogSink::write(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()),
                 text.data());
}

} // namespace kv
