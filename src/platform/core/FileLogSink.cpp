#include "platform/core/FileLogSink.h"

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
    std::fprintf(file_, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()),
                 text.data());
    std::fflush(file_);
}

} // namespace kv
