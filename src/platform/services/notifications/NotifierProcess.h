#pragma once

#include <filesystem>

namespace kv {

// The detached notifier: delivers the schedule's entries over D-Bus as they fall due and
// exits once nothing is pending. One per data folder, held by a lock on
// <folder>/notifications/notifier.lock; its log is notifier.log beside it.
class NotifierProcess {
public:
    // Runs until the schedule is empty; returns at once when another notifier runs.
    static int run(const std::filesystem::path& dataFolder);
    // `notificationsFolder` is <data folder>/notifications.
    static bool isRunning(const std::filesystem::path& notificationsFolder);
};

} // namespace kv
