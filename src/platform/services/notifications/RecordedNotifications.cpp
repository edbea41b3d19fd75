/*
 * Keeps the same schedule file as the desktop service but delivers nothing; each change is made in
 * the schedule first and then appended as one JSON line to the record file. Since this class takes
 * no due entries out, they stay pending after their time until they are cancelled.
 */
#include "platform/services/notifications/RecordedNotifications.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kv {

RecordedNotifications::RecordedNotifications(std::filesystem::path dataFolder,
                                             std::filesystem::path recordFile)
    : schedule_(std::move(dataFolder)), file_(std::move(recordFile)) {}

void RecordedNotifications::record(const std::string& line) {
    std::ofstream out(file_, std::ios::app);
    out << line << "\n";
    // One error is logged per object, though later lines are still tried.
    if (!out && !failed_) {
        failed_ = true;
        Log::error("The notification record " + file_.string() + " cannot be written.");
    }
}

void RecordedNotifications::schedule(const LocalNotification& n) {
    schedule_.add(n);
    // dump without an indent escapes line breaks inside the texts, so each event stays on one
    // line.
    record(nlohmann::json{{"event", "schedule"},
                          {"id", n.id},
                          {"title", n.title},
                          {"message", n.message},
                          {"fireAt", n.fireAt}}
               .dump());
}

void RecordedNotifications::cancel(int id) {
    schedule_.remove(id);
    record(nlohmann::json{{"event", "cancel"}, {"id", id}}.dump());
}

void RecordedNotifications::cancelAll() {
    schedule_.clear();
    record(nlohmann::json{{"event", "cancelAll"}}.dump());
}

} // namespace kv
