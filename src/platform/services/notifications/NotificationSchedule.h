#pragma once

#include "platform/services/notifications/LocalNotification.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace kv {

// The pending notifications of one data folder, in <folder>/notifications/schedule.json. Every
// operation reads and rewrites the file under an exclusive lock, so the game and the notifier
// that delivers after it has quit never lose or double an entry. A damaged file (not JSON, an
// id or time that is not a whole number in range) is moved aside, each to its own
// schedule.json.corrupt-<UTC time>, with an error naming it, and the schedule starts empty.
// Ids run from 1 to the largest int and then start again past those still pending.
class NotificationSchedule {
public:
    explicit NotificationSchedule(std::filesystem::path dataFolder);

    const std::filesystem::path& folder() const { return folder_; }

    int nextId();
    void add(const LocalNotification& n);
    std::vector<LocalNotification> list();
    void remove(int id);
    void clear();
    // Removes and returns the entries due at `nowMicros` (UTC).
    std::vector<LocalNotification> takeDue(std::int64_t nowMicros);
    // The earliest due time; with nothing pending, runs `whenEmpty` still under the lock.
    std::optional<std::int64_t> nextDue(const std::function<void()>& whenEmpty);

private:
    struct Doc {
        int lastId = 0;
        std::vector<LocalNotification> pending;
    };
    template <class F> auto locked(F&& f);
    Doc read();
    void write(const Doc& doc);

    std::filesystem::path folder_;
};

} // namespace kv
