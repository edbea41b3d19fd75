#pragma once

#include "platform/services/analytics/AnalyticsSink.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kv {

// Appends each event as one JSON line to `<folder>/analytics/<run start, UTC>.jsonl`:
//   {"channel":"firebase","event":"LevelComplete","params":[["Mission:",5],["LevelScore:",100]],
//    "time":"2026-12-22T18:30:00.123Z"}
// The file is made on the first event and flushed after every line, so a crash keeps what
// was reported. Only the files of the last kKeptRuns runs are kept: making a new one removes
// the oldest. A file that cannot be written is logged once by name; events are then dropped.
class JsonLinesAnalytics : public AnalyticsSink {
public:
    // `folder` defaults to the data folder.
    explicit JsonLinesAnalytics(std::filesystem::path folder = {});

    void record(const AnalyticsEvent& event) override;
    const std::filesystem::path& file() const { return file_; }

    static std::string toJsonLine(const AnalyticsEvent& event);
    static constexpr std::size_t kKeptRuns = 20;

private:
    bool open();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::ofstream out_;
    bool failed_ = false;
};

} // namespace kv
