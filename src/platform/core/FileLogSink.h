#pragma once

#include "platform/core/LogSink.h"

#include <cstdio>
#include <filesystem>

namespace kv {

// Appends lines to a file (the data folder's log) as "2026-01-31T12:00:00.123Z [info] text",
// the time in UTC; flushed per line so a crash keeps them.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::filesystem::path& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void write(LogLevel level, std::string_view text) override;

private:
    std::FILE* file_ = nullptr;
};

} // namespace kv
