/*
 * Checks the stored text form of a moment, the messages for unreadable text, and the replaceable
 * device clock. A parse result tests as true when it holds a value and otherwise carries an error
 * message. Formatting writes a fixed 24-hour form, while parsing also takes a 12-hour form. The
 * clock test pins a static clock and must hand it back to the system at the end.
 */
#include "platform/device/DateTimeText.h"
#include "platform/device/DeviceClock.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(DateTimeTextTest, StoredTextReadsBackExactly) {
    struct Case {
        // The fields run year, month, day, hour, minute, second, whereas the text puts the month
        // first.
        DateTime::Parts moment;
        const char* text;
    } cases[] = {
        {{2026, 1, 1, 0, 0, 0}, "01/01/2026 00:00:00"},   // midnight
        {{2026, 6, 15, 12, 0, 0}, "06/15/2026 12:00:00"}, // noon
        {{2025, 3, 4, 5, 6, 7}, "03/04/2025 05:06:07"},   // single-digit day, month, hour
        {{2024, 2, 29, 23, 59, 59}, "02/29/2024 23:59:59"},
        {{1999, 12, 31, 13, 30, 1}, "12/31/1999 13:30:01"},
    };
    // Each row is formatted, parsed and formatted again, so an error made the same way in both
    // directions still shows against the literal text.
    for (const Case& c : cases) {
        const DateTime t = DateTime::fromParts(c.moment);
        EXPECT_EQ(DateTimeText::format(t), c.text);
        auto read = DateTimeText::parse(c.text);
        ASSERT_TRUE(read) << c.text << ": " << read.error;
        EXPECT_EQ(*read.value, t) << c.text;
        EXPECT_EQ(DateTimeText::format(*read.value), c.text);
    }
    // Fractions of a second are not stored.
    DateTime::Parts withFraction{2026, 5, 5, 5, 5, 5, 750000};
    EXPECT_EQ(DateTimeText::format(DateTime::fromParts(withFraction)), "05/05/2026 05:05:05");
}

TEST(DateTimeTextTest, ReadsTheTwelveHourForm) {
    struct Case {
        const char* text;
        // Hour 12 is the special case: 12 AM is 0 and 12 PM stays 12, while 1 pm becomes 1 + 12 =
        // 13. One-digit months and days and a lower-case marker are read as well.
        int hour;
    } cases[] = {{"3/4/2025 12:00:00 AM", 0},
                 {"3/4/2025 12:00:00 PM", 12},
                 {"3/4/2025 1:02:03 pm", 13},
                 {"3/4/2025 11:59:59 AM", 11}};
    for (const Case& c : cases) {
        auto read = DateTimeText::parse(c.text);
        ASSERT_TRUE(read) << c.text << ": " << read.error;
        EXPECT_EQ(read.value->parts().hour, c.hour) << c.text;
        // The month comes first, so "3/4" is the fourth of March.
        EXPECT_EQ(read.value->parts().day, 4);
    }
}

TEST(DateTimeTextTest, UnreadableTextsGiveAMessageNotAMoment) {
    // Besides malformed text, the rows hold well-formed but impossible values: month 13, February
    // 30, February 29 in the non-leap year 2025, hour 24, minute 60, and 13 together with PM.
    for (const char* text :
         {"", "yesterday", "2026-01-01T00:00:00", "13/01/2026 00:00:00", "02/30/2025 10:00:00",
          "02/29/2025 10:00:00", "01/01/2026 24:00:00", "01/01/2026 10:60:00", "01/01/26 10:00:00",
          "01/01/2026 10:00", "01/01/2026 13:00:00 PM", "01/01/2026 10:00:00 XM",
          "01/01/2026 10:00:00 extra", "01.01.2026 10:00:00"}) {
        // The second argument names where the text came from and is repeated in the message.
        auto read = DateTimeText::parse(text, "EnergyInitialTime");
        EXPECT_FALSE(read) << text;
        EXPECT_EQ(read.error, "The date-and-time text \"" + std::string(text) +
                                  "\" in EnergyInitialTime cannot be read (expected MM/dd/yyyy "
                                  "HH:mm:ss)");
    }
}

TEST(DeviceClockTest, FixedClockWithLocalOffset) {
    const DateTime utc = DateTime::fromParts({2026, 12, 22, 23, 30, 0});
    // The offset is in seconds, here two hours. 23:30 UTC thus becomes 01:30 local time, which
    // also moves the date to the next day.
    DeviceClock::setFixed(utc, 2 * 3600);
    EXPECT_EQ(DeviceClock::utcNow(), utc);
    EXPECT_EQ(DateTimeText::format(DeviceClock::localNow()), "12/23/2026 01:30:00");
    DeviceClock::advance(90.5);
    EXPECT_DOUBLE_EQ(DeviceClock::utcNow().secondsSince(utc), 90.5);
    // The clock is static, so a fixed time left in place would reach later tests.
    DeviceClock::useSystemClock();
    EXPECT_GT(DeviceClock::utcNow().parts().year, 2020);
}

} // namespace
} // namespace kv
