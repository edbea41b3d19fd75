/*
 * Stores the pending notifications and the last id given out in one JSON file shared by the game
 * and the notifier process. Each public operation goes through locked, reads the whole file
 * afresh, changes its copy and, where something changed or may have, writes the whole file back.
 * Nothing is cached between calls, so a change made by the other process is seen by the next
 * operation. read and write take no lock themselves and must be called from inside locked.
 */
#include "platform/services/notifications/NotificationSchedule.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentFiles.h"
#include "platform/store/DamagedFileMover.h"
#include "platform/store/DataFile.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {
using nlohmann::json;

json toJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"message", n.message},
            {"fireAt", n.fireAt},
            {"smallIconName", n.smallIconName},
            {"largeIconName", n.largeIconName},
            {"soundName", n.soundName},
            {"bigPicture", n.bigPicture},
            {"vibrate", n.vibrate}};
}

// A whole number of the JSON text within [min, max], checked before any conversion (a 1e300 or
// a 2^63 never reaches an integer type); throws with the key named otherwise.
std::int64_t wholeNumber(const json& j, const char* key, std::int64_t min, std::int64_t max) {
    // A missing key throws here, which read treats like other damage.
    const json& v = j.at(key);
    bool fits = false;
    std::int64_t n = 0;
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too, so this test comes first. 9223372036854775808 (2^63) is above the largest int64
    // and fails here; a fraction such as 1.5 matches neither branch and keeps fits false. The cast
    // of max needs max to be non-negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        fits = u <= static_cast<std::uint64_t>(max);
        n = fits ? static_cast<std::int64_t>(u) : 0;
    } else if (v.is_number_integer()) {
        n = v.get<std::int64_t>();
        fits = true;
    }
    if (!fits || n < min || n > max)
        throw std::out_of_range(std::string(key) + " is not a whole number from " +
                                std::to_string(min) + " to " + std::to_string(max));
    return n;
}

LocalNotification fromJson(const json& j) {
    LocalNotification n;
    // The range starts at 1 because nextId hands out no smaller id. An id of 3000000000 is above
    // 2147483647 and throws, so the narrowing cast cannot change the value.
    n.id = static_cast<int>(wholeNumber(j, "id", 1, std::numeric_limits<int>::max()));
    n.title = j.at("title").get<std::string>();
    n.message = j.at("message").get<std::string>();
    n.fireAt = wholeNumber(j, "fireAt", std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max());
    // From here on a missing key takes its default, while the four keys above are required. A
    // value of the wrong type still throws.
    n.smallIconName = j.value("smallIconName", "");
    n.largeIconName = j.value("largeIconName", "");
    n.soundName = j.value("soundName", "");
    n.bigPicture = j.value("bigPicture", "");
    n.vibrate = j.value("vibrate", false);
    return n;
}

// 4 MiB (4,194,304 bytes). A larger file is not parsed; read moves it aside as damaged.
constexpr std::size_t kMaxScheduleBytes = 4u << 20;
} // namespace

NotificationSchedule::NotificationSchedule(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder) / "notifications") {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
}

// Runs f while holding the exclusive lock and returns its result. The lock sits on a file of its
// own because write replaces schedule.json by a rename, and a lock on the replaced file would not
// stop a process that opens the new one. Calls must not nest: each opens the lock file anew, so an
// inner call would wait for the outer one forever. The return type is deduced, so this definition
// must stand before its callers.
template <class F> auto NotificationSchedule::locked(F&& f) {
    // Close-on-exec keeps a started process from inheriting the descriptor and holding the lock
    // on.
    int fd = ::open((folder_ / "schedule.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0)
                ::close(fd); // closing drops the lock
        }
    } unlock{fd};
    // The result is built before unlock is destroyed, so the reading and writing in f end while
    // the lock is held.
    return f();
}

NotificationSchedule::Doc NotificationSchedule::read() {
    Doc doc;
    const auto file = folder_ / "schedule.json";
    const DataFile::Contents c = DataFile::read(file, kMaxScheduleBytes);
    if (c.status == DataFile::Status::Missing)
        return doc;
    // A file that cannot be opened or read may be intact, so it is not moved aside as the damaged
    // ones below are.
    if (c.status == DataFile::Status::Unreadable) {
        Log::error("The notification schedule " + file.string() + " " + c.problem +
                   "; it is left as it is and the schedule starts empty.");
        return doc;
    }
    std::string problem = c.problem;
    if (c.ok()) {
        try {
            const std::optional<json> j = ContentFiles::parse(c.text, problem);
            if (j) {
                doc.lastId =
                    static_cast<int>(wholeNumber(*j, "lastId", 0, std::numeric_limits<int>::max()));
                for (const json& e : j->at("pending"))
                    doc.pending.push_back(fromJson(e));
                return doc;
            }
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    // Every damaged file is kept, each under its own time-stamped name.
    std::error_code ec;
    const auto aside = DamagedFileMover::moveAside(file, ec);
    Log::error("The notification schedule " + file.string() + " cannot be read (" + problem +
               "); " +
               (ec ? "it cannot be moved aside (" + ec.message() + ")"
                   : "it was moved to " + aside.string()) +
               " and the schedule starts empty.");
    // A fresh Doc, not doc, which may already hold the entries parsed before the bad one.
    return {};
}

void NotificationSchedule::write(const Doc& doc) {
    json pending = json::array();
    for (const auto& n : doc.pending)
        pending.push_back(toJson(n));
    // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on it.
    const auto file = folder_ / "schedule.json";
    // Whole file or the old one, never half.
    const std::string text = json{{"lastId", doc.lastId}, {"pending", pending}}.dump(
                                 1, ' ', false, json::error_handler_t::replace) +
                             "\n";
    if (std::string why = DataFile::write(file, text); !why.empty())
        Log::error("The notification schedule " + file.string() + " cannot be written (" + why +
                   "); the one from before is kept.");
}

int NotificationSchedule::nextId() {
    return locked([&] {
        Doc d = read();
        // After the largest id the numbers start again at 1, past those still pending.
        auto taken = [&](int id) {
            return std::any_of(d.pending.begin(), d.pending.end(),
                               [id](const LocalNotification& n) { return n.id == id; });
        };
        // The test for the largest int comes before the addition, so it cannot overflow. With
        // lastId 2147483647 and ids 1 and 2 pending, the loop tries 1, 2 and then returns 3.
        int id = d.lastId;
        do
            id = id == std::numeric_limits<int>::max() ? 1 : id + 1;
        while (taken(id));
        // Saved even though nothing is scheduled yet, so the next call moves on whether or not
        // this id is used.
        d.lastId = id;
        write(d);
        return d.lastId;
    });
}

void NotificationSchedule::add(const LocalNotification& n) {
    locked([&] {
        Doc d = read();
        d.pending.push_back(n);
        // Keeps nextId ahead of an id that did not come from it: lastId 5 and an added id 9 make
        // the next one 10.
        d.lastId = std::max(d.lastId, n.id);
        write(d);
    });
}

std::vector<LocalNotification> NotificationSchedule::list() {
    return locked([&] { return read().pending; });
}

void NotificationSchedule::remove(int id) {
    locked([&] {
        Doc d = read();
        std::erase_if(d.pending, [id](const LocalNotification& n) { return n.id == id; });
        write(d);
    });
}

void NotificationSchedule::clear() {
    locked([&] {
        Doc d = read();
        d.pending.clear();
        write(d);
    });
}

// Entries leave the file before the caller shows them, so a second caller cannot take the same
// ones. An entry whose time equals nowMicros counts as due.
std::vector<LocalNotification> NotificationSchedule::takeDue(std::int64_t nowMicros) {
    return locked([&] {
        Doc d = read();
        std::vector<LocalNotification> due;
        std::erase_if(d.pending, [&](const LocalNotification& n) {
            if (n.fireAt > nowMicros)
                return false;
            due.push_back(n);
            return true;
        });
        // The notifier asks several times a second while it waits, so the file is left alone when
        // nothing was due.
        if (!due.empty())
            write(d);
        return due;
    });
}

// Entries stand in the order they were added, not by time, so all are compared: times 900 and 400
// give 400. whenEmpty runs inside the lock and must not call back into the schedule, or it would
// wait for itself.
std::optional<std::int64_t> NotificationSchedule::nextDue(const std::function<void()>& whenEmpty) {
    return locked([&]() -> std::optional<std::int64_t> {
        Doc d = read();
        if (d.pending.empty()) {
            whenEmpty();
            return std::nullopt;
        }
        std::int64_t next = d.pending.front().fireAt;
        for (const auto& n : d.pending)
            next = std::min(next, n.fireAt);
        return next;
    });
}

} // namespace kv
