// Delivery of scheduled notifications over a private session bus, through the game's own
// detached notifier, to a recording stand-in for the desktop's notification server.
#include "menus/LocalNotificationManager.h"
#include "platform/services/notifications/DesktopNotifications.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/services/notifications/NotifierProcess.h"

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kv::test {
namespace {

using namespace std::chrono_literals;

// A notification server that records every Notify call.
class RecordingServer {
public:
    // The thread starts in the body, when all members exist. The constructor then waits up to 2 s
    // (200 * 10 ms) for the bus name; if setup fails it still returns, and ready() stays false.
    explicit RecordingServer(std::string address) : address_(std::move(address)) {
        thread_ = std::thread([this] { serve(); });
        for (int i = 0; i < 200 && !ready_; ++i)
            std::this_thread::sleep_for(10ms);
    }
    ~RecordingServer() {
        // When idle, serve() looks at this flag about every 20 ms, so the join returns soon; after
        // a failed setup the thread has already ended.
        stop_ = true;
        thread_.join();
    }
    bool ready() const { return ready_; }
    // A copy taken under the lock, because the bus thread goes on appending.
    std::vector<std::string> messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    // Waits up to `limit` for `count` messages.
    bool waitFor(std::size_t count, std::chrono::milliseconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (messages().size() >= count)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return messages().size() >= count;
    }

private:
    static int onNotify(sd_bus_message* m, void* self, sd_bus_error*) {
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        uint32_t replaces = 0;
        // Reads only the first five of Notify's arguments; the actions, hints and time-out that
        // follow are left unread. The strings belong to the message, so they are copied into
        // messages_ below.
        int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
        if (r < 0)
            return r;
        auto* server = static_cast<RecordingServer*>(self);
        std::lock_guard lock(server->mutex_);
        server->messages_.push_back(std::string(summary) + ": " + body);
        // The count serves as the notification id, so the first answer is 1 and none is 0.
        return sd_bus_reply_method_return(m, "u", static_cast<uint32_t>(server->messages_.size()));
    }

    // Sets up, polls and closes the bus on one thread, since an sd-bus connection must not be used
    // from several at once.
    void serve() {
        // Static because sd-bus keeps pointing at the table after it has been registered.
        static const sd_bus_vtable vtable[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", onNotify, SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_VTABLE_END};
        sd_bus* bus = nullptr;
        sd_bus_slot* slot = nullptr;
        // The steps run in this order and stop at the first failure, leaving ready_ false. The
        // name is requested last, so that the object can already answer when a client finds it.
        if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, address_.c_str()) < 0 ||
            sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0 ||
            sd_bus_add_object_vtable(bus, &slot, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", vtable, this) < 0 ||
            sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0) {
            sd_bus_unref(bus);
            return;
        }
        ready_ = true;
        while (!stop_) {
            // A positive result means that more may be waiting, so the queue is drained before the
            // thread sleeps. The wait below is in microseconds, 20 ms here, which bounds how late
            // a stop is seen.
            while (sd_bus_process(bus, nullptr) > 0) {
            }
            sd_bus_wait(bus, 20'000);
        }
        sd_bus_slot_unref(slot);
        sd_bus_flush_close_unref(bus);
    }

    std::string address_;
    std::thread thread_;
    std::atomic<bool> ready_{false}, stop_{false};
    std::mutex mutex_;
    std::vector<std::string> messages_;
};

class NotificationsDbusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The daemon prints its address and then its process id, one per line, and goes to the
        // background, so that the pipe can be closed while the bus stays up.
        FILE* p = ::popen(
            "dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        char line[512] = {};
        if (p && std::fgets(line, sizeof line, p))
            address_ = line;
        if (p && std::fgets(line, sizeof line, p))
            daemon_ = std::atoi(line);
        if (p)
            ::pclose(p);
        while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r'))
            address_.pop_back();
        if (address_.empty())
            GTEST_SKIP() << "dbus-daemon is not installed or cannot start a session bus; "
                            "the delivery tests need it (package dbus-daemon)";
        // The address goes into the environment because the notifier is a process of its own and
        // inherits it from here; the old value is kept for TearDown.
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (old)
            savedAddress_ = old;
        hadAddress_ = old != nullptr;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        server_ = std::make_unique<RecordingServer>(address_);
        ASSERT_TRUE(server_->ready()) << "the recording server could not take the name";
        data_ = std::filesystem::temp_directory_path() /
                ("korvessa-notify-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    // Also runs when SetUp stopped early on a skip or a failed assertion, so data_ and daemon_ may
    // still be unset here.
    void TearDown() override {
        // Let a notifier still running finish before its bus goes away.
        for (int i = 0;
             i < 100 && !data_.empty() && NotifierProcess::isRunning(data_ / "notifications"); ++i)
            std::this_thread::sleep_for(20ms);
        LocalNotifications::use(nullptr);
        server_.reset();
        // A pid of 0 would send the signal to the test's own process group.
        if (daemon_ > 0)
            ::kill(daemon_, SIGTERM);
        if (hadAddress_)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress_.c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (!data_.empty())
            std::filesystem::remove_all(data_);
    }
    // Installs the service globally, which is how the static calls of LocalNotificationManager
    // reach it. `notifier` is the program it starts for delivery.
    std::shared_ptr<DesktopNotifications> service(const char* notifier = KORVESSA_BINARY) {
        auto s = std::make_shared<DesktopNotifications>(data_, notifier);
        LocalNotifications::use(s);
        return s;
    }

    std::string address_, savedAddress_;
    bool hadAddress_ = false;
    int daemon_ = 0;
    std::unique_ptr<RecordingServer> server_;
    std::filesystem::path data_;
};

TEST_F(NotificationsDbusTest, ShowsOnceAfterItsDelayAndTheNotifierEnds) {
    service();
    LocalNotificationManager::ScheduleLocalNotification("Korvessa", "Energy full", 1, "", "", "",
                                                        "", true);
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(server_->messages().empty()) << "shown before its delay";
    ASSERT_TRUE(server_->waitFor(1, 5000ms));
    // Leaves time for a second, unwanted delivery to show up before the list is compared.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(server_->messages(), std::vector<std::string>{"Korvessa: Energy full"});
    EXPECT_TRUE(LocalNotifications::service("test")->pending().empty());
}

TEST_F(NotificationsDbusTest, CancelledByMessageNeverShows) {
    service();
    LocalNotificationManager::ScheduleLocalNotification("Korvessa", "Energy full", 1, "", "", "",
                                                        "", true);
    LocalNotificationManager::ScheduleLocalNotification("Korvessa", "Free coins", 1, "", "", "", "",
                                                        true);
    LocalNotificationManager::CancelLocalNotification("Energy full");
    // Both were due after 1 s, so the arrival of "Free coins" shows that delivery works; the
    // further 800 ms would reveal the cancelled one.
    ASSERT_TRUE(server_->waitFor(1, 5000ms));
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(server_->messages(), std::vector<std::string>{"Korvessa: Free coins"});

    LocalNotificationManager::ScheduleLocalNotification("Korvessa", "Later", 1, "", "", "", "",
                                                        true);
    LocalNotificationManager::CancelAllLocalNotifications();
    // Goes past the 1 s delay; the one message counted below is from the first half of the test.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(server_->messages().size(), 1u);
}

TEST_F(NotificationsDbusTest, AScheduleLeftByAnEarlierRunIsDeliveredAfterARestart) {
    {
        // The game quits and the machine restarts: no notifier survives.
        auto first = service("/bin/false");
        // /bin/false exits at once, so the entry stays in the schedule with nobody to deliver it.
        LocalNotificationManager::ScheduleLocalNotification("Korvessa", "Energy full", 1, "", "",
                                                            "", "", true);
    }
    // The due time passes here with nothing shown, so the new service below meets an entry that is
    // already overdue.
    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(server_->messages().empty());
    auto again = service();
    ASSERT_TRUE(server_->waitFor(1, 5000ms)) << "the next start hands the schedule on";
    EXPECT_EQ(server_->messages(), std::vector<std::string>{"Korvessa: Energy full"});
    EXPECT_TRUE(again->pending().empty());
}

// Sets an environment variable for the life of the scope.
class EnvScope {
public:
    // Only the pointer to the name is kept, so it must outlive the scope, as a literal does; the
    // old value is copied, because setenv may replace it.
    EnvScope(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvScope() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Stand-ins for the user service manager's tools: they record their arguments, and the timer
// starts its command after the --on-active delay as the manager would.
void writeTool(const std::filesystem::path& file, const std::string& body) {
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(("#!/bin/sh\necho \"$0 $*\" >> \"$TOOL_RECORD\"\n" + body).c_str(), f);
        // Closed before anything runs it, as Linux refuses to execute a file that is open for
        // writing.
        std::fclose(f);
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

TEST_F(NotificationsDbusTest, WithUserTimersTheTimerStartsTheNotifierWhenDue) {
    auto runtime = data_ / "runtime";
    std::filesystem::create_directories(runtime / "systemd");
    std::FILE* socket = std::fopen((runtime / "systemd/private").c_str(), "w");
    std::fclose(socket);
    auto bin = data_ / "bin";
    std::filesystem::create_directories(bin);
    // Walks the arguments up to "--", taking the delay from --on-active=1s and cutting the "s" to
    // get 1. The rest is the command, run after that sleep in the background, so that the caller
    // gets control back at once.
    writeTool(bin / "systemd-run", "delay=1\n"
                                   "while [ \"$1\" != \"--\" ]; do case \"$1\" in --on-active=*) "
                                   "delay=${1#--on-active=}; delay=${delay%s};; esac; shift; done\n"
                                   "shift\n( sleep \"$delay\"; exec \"$@\" ) >/dev/null 2>&1 &\n");
    // Records the call and does nothing else, so a stop does not end a sleep already begun; the
    // cancelled message must stay away even if its timer fires.
    writeTool(bin / "systemctl", "");
    auto record = data_ / "tools.log";
    EnvScope path("PATH", bin.string() + ":" + std::getenv("PATH"));
    EnvScope runtimeDir("XDG_RUNTIME_DIR", runtime.string());
    EnvScope toolRecord("TOOL_RECORD", record.string());

    auto s = service();
    LocalNotificationManager::ScheduleLocalNotification("Korvessa", "Energy full", 1, "", "", "",
                                                        "", true);
    LocalNotificationManager::ScheduleLocalNotification("Korvessa", "Free coins", 1, "", "", "", "",
                                                        true);
    EXPECT_FALSE(NotifierProcess::isRunning(data_ / "notifications")) << "nothing waits in between";
    LocalNotificationManager::CancelLocalNotification("Free coins");
    ASSERT_TRUE(server_->waitFor(1, 5000ms));
    std::this_thread::sleep_for(1200ms);
    EXPECT_EQ(server_->messages(), std::vector<std::string>{"Korvessa: Energy full"});

    std::FILE* f = std::fopen(record.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buffer[4096] = {};
    std::string calls(buffer, std::fread(buffer, 1, sizeof buffer - 1, f));
    std::fclose(f);
    EXPECT_NE(calls.find("systemd-run --user --quiet --collect --unit=korvessa-notify-"),
              std::string::npos)
        << calls;
    EXPECT_NE(calls.find("--on-active=1s"), std::string::npos) << calls;
    EXPECT_NE(calls.find("systemctl --user stop korvessa-notify-"), std::string::npos) << calls;
}

} // namespace
} // namespace kv::test
