/*
 * Feeds NotificationSchedule hand-written schedule.json files and checks which it accepts. A sound
 * file yields its entries and the next free ids; one with a bad number yields an empty list, is
 * moved aside under a name of its own and is logged as an error. Each test writes the file after
 * the schedule object has been constructed, so its calls have to read what is on disk at that
 * time.
 */
#include "platform/services/notifications/NotificationSchedule.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kv {
namespace {

class NotificationScheduleTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return data.path() / "notifications" / "schedule.json"; }
    void write(const std::string& text) const { std::ofstream(file()) << text; }
    std::vector<std::string> keptCopies() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(file().parent_path()))
            if (e.path().filename().string().starts_with("schedule.json.corrupt-"))
                out.push_back(e.path().filename().string());
        return out;
    }
    // The id and the time are given as text and pasted in unquoted, so that numbers no integer can
    // hold, such as 1e300, reach the parser as written.
    static std::string entry(const std::string& id, const std::string& fireAt) {
        return R"({"id": )" + id + R"(, "title": "Korvessa", "message": "m", "fireAt": )" + fireAt +
               "}";
    }

    test::TempFolder data;
    NotificationSchedule schedule{data.path()};
    CaptureLogSink::Scope log;
};

TEST_F(NotificationScheduleTest, AfterTheLargestIdTheIdsStartAgainPastThosePending) {
    write(R"({"lastId": 2147483647, "pending": [)" + entry("1", "100") + "," + entry("2", "100") +
          "]}");
    // 2147483647 is the largest signed 32-bit value, so the count starts over; 1 and 2 are still
    // pending, which makes 3 the first free id.
    EXPECT_EQ(schedule.nextId(), 3);
    EXPECT_EQ(schedule.nextId(), 4);
    EXPECT_EQ(schedule.list().size(), 2u);
    EXPECT_TRUE(keptCopies().empty());
}

TEST_F(NotificationScheduleTest, NumbersThatAreNotWholeOrOutOfRangeMakeTheFileDamaged) {
    // Two values lie just one past a limit: 2147483648 for a signed 32-bit id and
    // 9223372036854775808 for a signed 64-bit time.
    const std::string cases[] = {
        R"({"lastId": 1e300, "pending": []})",
        R"({"lastId": -1, "pending": []})",
        R"({"lastId": 2147483648, "pending": []})",
        R"({"lastId": 3, "pending": [)" + entry("1e300", "100") + "]}",
        R"({"lastId": 3, "pending": [)" + entry("0", "100") + "]}",
        R"({"lastId": 3, "pending": [)" + entry("1", "1e300") + "]}",
        R"({"lastId": 3, "pending": [)" + entry("1", "9223372036854775808") + "]}",
        R"({"lastId": 3, "pending": [)" + entry("1", "1.5") + "]}",
    };
    // Grows across the cases, since the folder is not emptied: after the third file there must be
    // three copies.
    std::size_t copies = 0;
    for (const std::string& text : cases) {
        write(text);
        EXPECT_TRUE(schedule.list().empty()) << text;
        // Every damaged file is kept, each under a name of its own.
        EXPECT_EQ(keptCopies().size(), ++copies) << text;
        EXPECT_FALSE(std::filesystem::exists(file())) << text;
    }
    int errors = 0;
    for (const LogLine& l : log->lines())
        errors +=
            l.level == LogLevel::Error && l.text.starts_with("The notification schedule " +
                                                             file().string() + " cannot be read (");
    EXPECT_EQ(errors, static_cast<int>(std::size(cases)));
    write(R"({"lastId": 7, "pending": [)" + entry("7", "-5") + "]}");
    ASSERT_EQ(schedule.list().size(), 1u) << "whole numbers in range are read";
    EXPECT_EQ(schedule.list()[0].fireAt, -5);
}

} // namespace
} // namespace kv
