#include "platform/services/analytics/JsonLinesAnalytics.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <system_error>

namespace kv {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string JsonLinesAnalytics::toJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& [key, value] : event.params)
        std::visit([&, &k = key](const auto& v) { params.push_back({k, v}); }, value);
    nlohmann::ordered_json line;
    line["channel"] = event.channel;
    line["event"] = event.name;
    line["params"] = std::move(params);
    line["time"] = event.time;
    // Bad UTF-8 in a name is replaced rather than losing the whole event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JsonLinesAnalytics::open() {
    if (out_.is_open())
        return true;
    if (failed_)
        return false;
    const std::filesystem::path dir =
        (folder_.empty() ? DataFolder::path() : folder_) / "analytics";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const DateTime::Parts p = DeviceClock::utcNow().parts();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    // Two runs in the same second get their own files.
    file_ = dir / (std::string(stamp) + ".jsonl");
    for (int n = 2; std::filesystem::exists(file_, ec); ++n)
        file_ = dir / (std::string(stamp) + "-" + std::to_string(n) + ".jsonl");
    out_.open(file_, std::ios::app);
    if (!out_) {
        Log::error("Cannot write the analytics file " + file_.string());
        failed_ = true;
        return false;
    }
    return true;
}

void JsonLinesAnalytics::record(const AnalyticsEvent& event) {
    if (!open())
        return;
    out_ << toJsonLine(event) << '\n';
    out_.flush();
    if (!out_ && !failed_) {
        Log::error("Cannot write the analytics file " + file_.string());
        failed_ = true;
    }
}

} // namespace kv
