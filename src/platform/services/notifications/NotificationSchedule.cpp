#include "platform/services/notifications/NotificationSchedule.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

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

LocalNotification fromJson(const json& j) {
    LocalNotification n;
    n.id = j.at("id").get<int>();
    n.title = j.at("title").get<std::string>();
    n.message = j.at("message").get<std::string>();
    n.fireAt = j.at("fireAt").get<std::int64_t>();
    n.smallIconName = j.value("smallIconName", "");
    n.largeIconName = j.value("largeIconName", "");
    n.soundName = j.value("soundName", "");
    n.bigPicture = j.value("bigPicture", "");
    n.vibrate = j.value("vibrate", false);
    return n;
}
} // namespace

NotificationSchedule::NotificationSchedule(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder) / "notifications") {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
}

template <class F> auto NotificationSchedule::locked(F&& f) {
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
    return f();
}

NotificationSchedule::Doc NotificationSchedule::read() {
    Doc doc;
    auto file = folder_ / "schedule.json";
    std::ifstream in(file);
    if (!in)
        return doc;
    std::stringstream text;
    text << in.rdbuf();
    try {
        json j = json::parse(text.str());
        doc.lastId = j.at("lastId").get<int>();
        for (const json& e : j.at("pending"))
            doc.pending.push_back(fromJson(e));
    } catch (const json::exception& e) {
        auto aside = file;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        Log::error("The notification schedule " + file.string() + " cannot be read (" + e.what() +
                   "); it was moved to " + aside.string() + " and the schedule starts empty.");
        return {};
    }
    return doc;
}

void NotificationSchedule::write(const Doc& doc) {
    json pending = json::array();
    for (const auto& n : doc.pending)
        pending.push_back(toJson(n));
    auto file = folder_ / "schedule.json";
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << json{{"lastId", doc.lastId}, {"pending", pending}}.dump(1) << "\n";
        if (!out) {
            Log::error("The notification schedule " + temp.string() + " cannot be written.");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec); // whole file or the old one, never half
    if (ec)
        Log::error("The notification schedule " + file.string() +
                   " cannot be replaced: " + ec.message());
}

int NotificationSchedule::nextId() {
    return locked([&] {
        Doc d = read();
        ++d.lastId;
        write(d);
        return d.lastId;
    });
}

void NotificationSchedule::add(const LocalNotification& n) {
    locked([&] {
        Doc d = read();
        d.pending.push_back(n);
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
        if (!due.empty())
            write(d);
        return due;
    });
}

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
