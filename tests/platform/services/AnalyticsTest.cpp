/*
 * Checks how analytics events travel from the channel front ends through the sink set with
 * Analytics::use, and how they end up as JSON lines on disk. A memory sink shows the recorded
 * events, while the file sink is checked for its line format, file names, failure logging and
 * clean-up of old runs. Event times and file names come from the device clock, so the fixture
 * fixes it to make both predictable.
 */
#include "platform/services/analytics/Analytics.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/device/DeviceClock.h"
#include "platform/services/analytics/AppsFlyer.h"
#include "platform/services/analytics/FirebaseAnalytics.h"
#include "platform/services/analytics/JsonLinesAnalytics.h"
#include "platform/services/analytics/MemoryAnalytics.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace kv {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        DeviceClock::setFixed(DateTime::fromParts({2026, 12, 22, 18, 30, 0, 123456}));
    }
    // The sink and the clock are global, so both are put back or they would leak into the tests
    // that follow.
    ~AnalyticsTest() override {
        Analytics::use(nullptr);
        DeviceClock::useSystemClock();
    }
};

TEST_F(AnalyticsTest, ChannelsKeepParameterOrder) {
    auto sink = std::make_shared<MemoryAnalytics>();
    Analytics::use(sink);
    FirebaseAnalytics::logEvent("LevelComplete", {{"Mission:", 5}, {"LevelScore:", 100}});
    Analytics::customEvent("RewardAdsBtn_Cliked", {{"Menu:", 2}});
    // The four leading values become named parameters first, and the extra pairs follow in the
    // order given.
    AppsFlyer::logAdRevenue(
        {"AppLovin", "applovin_max", 0.0125, "USD", {{"ad_unit", "unit-1"}, {"ad_type", "INTER"}}});
    ASSERT_EQ(sink->events.size(), 3u);
    EXPECT_EQ(sink->events[0].channel, "firebase");
    EXPECT_EQ(sink->events[1].channel, "custom");
    // The clock's fraction 123456 appears as .123: it is cut to milliseconds.
    EXPECT_EQ(sink->events[2].time, "2026-12-22T18:30:00.123Z");
    EXPECT_EQ(JsonLinesAnalytics::toJsonLine(sink->events[0]),
              R"({"channel":"firebase","event":"LevelComplete","params":[["Mission:",5],)"
              R"(["LevelScore:",100]],"time":"2026-12-22T18:30:00.123Z"})");
    EXPECT_EQ(JsonLinesAnalytics::toJsonLine(sink->events[2]),
              R"({"channel":"appsflyer","event":"ad_revenue","params":[)"
              R"(["monetizationNetwork","AppLovin"],["mediationNetwork","applovin_max"],)"
              R"(["revenue",0.0125],["currency","USD"],["ad_unit","unit-1"],["ad_type","INTER"]],)"
              R"("time":"2026-12-22T18:30:00.123Z"})");
}

// Sorting by name would put "a" first and "z" last. Parameters are written as an array of pairs
// because a JSON object does not promise any order. The values also cover a boolean, a fraction
// and a text.
TEST_F(AnalyticsTest, ParameterOrderIsNotSorted) {
    AnalyticsEvent e{"firebase",
                     "ad_impression",
                     {{"z", true}, {"ad_platform", "AppLovin"}, {"value", 1.5}, {"a", "x"}},
                     "t"};
    EXPECT_EQ(JsonLinesAnalytics::toJsonLine(e),
              R"({"channel":"firebase","event":"ad_impression","params":[["z",true],)"
              R"(["ad_platform","AppLovin"],["value",1.5],["a","x"]],"time":"t"})");
}

TEST_F(AnalyticsTest, WritesOneFilePerRunInTheDataFolder) {
    test::TempFolder folder;
    auto first = std::make_shared<JsonLinesAnalytics>(folder.path());
    Analytics::use(first);
    Analytics::customEvent("PauseEvent", {{"Mission:", 3}});
    FirebaseAnalytics::logEvent("gameOver", {{"Mission", 3}});
    EXPECT_EQ(first->file(), folder.path() / "analytics" / "20261222T183000Z.jsonl");

    // The clock has not moved, so this second run would get the same file name; the "-2" suffix
    // keeps it from writing into the first run's file.
    auto second = std::make_shared<JsonLinesAnalytics>(folder.path());
    Analytics::use(second);
    Analytics::customEvent("PauseEvent");
    EXPECT_EQ(second->file(), folder.path() / "analytics" / "20261222T183000Z-2.jsonl");

    // The first sink is still alive here, so its lines must reach the file without waiting for it
    // to be destroyed.
    std::ifstream in(first->file());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], R"({"channel":"firebase","event":"gameOver","params":[["Mission",3]],)"
                        R"("time":"2026-12-22T18:30:00.123Z"})");
}

TEST_F(AnalyticsTest, AnUnwritableFolderIsLoggedOnce) {
    CaptureLogSink::Scope log;
    // Folders cannot be created under /proc, not even by root, so the sink fails whatever user
    // runs the test. Two events follow, yet only one log line may appear.
    Analytics::use(std::make_shared<JsonLinesAnalytics>("/proc/korvessa-no-such-folder"));
    Analytics::customEvent("a");
    Analytics::customEvent("b");
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].text.find("Cannot write the analytics file /proc/"),
              std::string::npos);
}

// One file per run would pile up without end: only the newest runs are kept.
TEST_F(AnalyticsTest, OnlyTheFilesOfTheLastRunsAreKept) {
    test::TempFolder data;
    const auto dir = data.path() / "analytics";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "notes.txt") << "not a run of ours";
    for (int run = 0; run < 45; ++run) {
        // Runs a second apart, and two in one second (the "-2" file).
        DeviceClock::setFixed(DateTime::fromParts({2026, 12, 22, 18, 30, run / 2 * 2, 0}));
        // A new sink per pass stands for a new run. The integer division gives runs 24 and 25 both
        // second 24, so run 25 writes the "-2" file; run 44 has its second to itself.
        JsonLinesAnalytics sink(data.path());
        sink.record({"custom", "Run", {{"n", run}}, "t"});
    }
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    // Directory order is unspecified, hence the sort. "notes.txt" comes last because letters sort
    // after digits, and it accounts for the extra one in the count.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), JsonLinesAnalytics::kKeptRuns + 1);
    EXPECT_EQ(files.back(), "notes.txt") << "other files are left alone";
    EXPECT_EQ(files[files.size() - 2], "20261222T183044Z.jsonl") << "the newest is kept";
    // Run 25 wrote this file, the twentieth counting back from run 44. By name, "-" sorts before
    // ".", so a "-2" file comes ahead of the plain file of the same second although it is written
    // later.
    EXPECT_EQ(files.front(), "20261222T183024Z-2.jsonl");
}

} // namespace
} // namespace kv
