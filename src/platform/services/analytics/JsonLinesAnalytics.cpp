/*
 * Writes analytics events to a text file per run, one JSON object per line. Each record call first
 * goes through open, which on first use picks a name from the UTC clock, prunes old run files and
 * opens the new one. The age of a run is read from its file name, so the naming in open and the
 * parsing in runOf have to agree.
 */
#include "platform/services/analytics/JsonLinesAnalytics.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace kv {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder) : folder_(std::move(folder)) {}

namespace {
// "20261222T183000Z-2.jsonl" -> ("20261222T183000Z", 2); false for files not of ours.
bool runOf(const std::filesystem::path& file, std::pair<std::string, int>& run) {
    if (file.extension() != ".jsonl")
        return false;
    const std::string stem = file.stem().string();
    // A stamp is 16 characters: "20261222T183000Z" has its T at index 8 and its Z at 15.
    if (stem.size() < 16 || stem[8] != 'T' || stem[15] != 'Z')
        return false;
    run.first = stem.substr(0, 16);
    // A bare stamp counts as run 1, ahead of "-2".
    run.second = 1;
    if (stem.size() > 16) {
        // At most 26 characters leave nine digits after the dash, so the number fits an int.
        if (stem[16] != '-' || stem.size() > 26)
            return false;
        run.second = 0;
        for (char c : stem.substr(17)) {
            if (c < '0' || c > '9')
                return false;
            run.second = run.second * 10 + (c - '0');
        }
    }
    return true;
}

// Keeps the newest `keep` run files of the folder and removes the older ones.
void prune(const std::filesystem::path& dir, std::size_t keep) {
    std::vector<std::pair<std::pair<std::string, int>, std::filesystem::path>> runs;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::pair<std::string, int> run;
        if (it->is_regular_file(ec) && runOf(it->path().filename(), run))
            runs.push_back({run, it->path()});
    }
    if (runs.size() <= keep)
        return;
    // Run numbers compare as numbers, so "-10" comes after "-2", which sorting by file name would
    // reverse.
    std::sort(runs.begin(), runs.end());
    // With 20 runs and keep 19, only i = 0 passes and the oldest file goes.
    for (std::size_t i = 0; i + keep < runs.size(); ++i)
        std::filesystem::remove(runs[i].second, ec);
}
} // namespace

std::string JsonLinesAnalytics::toJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    // Pairs are written as two-element arrays, which keep their order and any repeated key.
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
    // A failed open is final for this object: it is logged once and not retried.
    if (failed_)
        return false;
    const std::filesystem::path dir =
        (folder_.empty() ? DataFolder::path() : folder_) / "analytics";
    std::error_code ec;
    // A failure here shows up when the file cannot be opened.
    std::filesystem::create_directories(dir, ec);
    const DateTime::Parts p = DeviceClock::utcNow().parts();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    // Two runs in the same second get their own files.
    file_ = dir / (std::string(stamp) + ".jsonl");
    for (int n = 2; std::filesystem::exists(file_, ec); ++n)
        file_ = dir / (std::string(stamp) + "-" + std::to_string(n) + ".jsonl");
    // Room for this run's file among the kept ones.
    prune(dir, kKeptRuns - 1);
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
    // The stream stays in its failed state, so later writes do nothing, and failed_ stops a second
    // log line.
    if (!out_ && !failed_) {
        Log::error("Cannot write the analytics file " + file_.string());
        failed_ = true;
    }
}

} // namespace kv
