/*
 * Stamps each log line with the time and appends it to a file; when the file could not be opened,
 * lines are dropped without an error.
 */
#include "platform/core/FileLogSink.h"

#include <chrono>
#include <ctime>

namespace kv {

FileLogSink::FileLogSink(const std::filesystem::path& path) {
    file_ = std::fopen(path.c_str(), "a");
}

FileLogSink::~FileLogSink() {
    if (file_)
        std::fclose(file_);
}

void FileLogSink::write(LogLevel level, std::string_view text) {
    if (!file_)
        return;
    // Wall-clock UTC, so lines of separate runs and other programs' logs line up.
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // strftime stops at whole seconds, so the rest is taken here: 1234007 ms leaves 7, printed as
    // ".007".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(file_, "%s.%03dZ [%s] %.*s\n", stamp, static_cast<int>(millis),
                 logLevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(file_);
}

} // namespace kv
