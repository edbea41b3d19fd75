/*
 * Checks the scenario script language from single lines up to whole runs. The syntax tests split a
 * line with the parser and hand the words to the checker, with no game involved, and the time test
 * converts texts directly. The runner tests play scripts on a real host and compare its output,
 * its error text and the state left behind. Each of those tests gets its own host, but several
 * plays within one test share it, so focus and stored values carry over.
 */
#include "scenario/ScenarioRunner.h"
#include "GameHost.h"
#include "scenario/ScenarioScript.h"
#include "scenario/ScenarioSyntax.h"
#include "scenario/ScenarioValues.h"

#include "platform/device/DeviceClock.h"
#include "platform/store/Prefs.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kv::scenario {
namespace {

// Gives the words of the first line, or none when the text holds no line. A parse error is
// recorded as a test failure without stopping the caller.
std::vector<std::string> words(const std::string& line) {
    ScenarioScript s = ScenarioScript::parse(line);
    EXPECT_TRUE(s.error.empty()) << line;
    return s.lines.empty() ? std::vector<std::string>{} : s.lines.front().words;
}

// Each bad line is refused with the reason a script writer needs; good ones pass.
TEST(ScenarioSyntaxTest, NamesWhatIsWrongWithALine) {
    // A reason is only a fragment to look for in the message, so an entry may leave out the quoted
    // value or the end of a long list.
    const struct {
        const char* line;
        const char* reason; // "" for a good line
    } cases[] = {
        {"focus gained", ""},
        {"focus away", "usage: focus lost|gained"},
        {"pause now", "usage: pause"},
        {"clock set 2026-03-02T09:00:00Z", ""},
        {"clock set 2026-03-02T11:00:00.5+02:00", ""},
        {"clock set 2026-02-30T09:00:00Z", "'2026-02-30T09:00:00Z' is not a time such as"},
        {"clock set 2026-03-02T09:00:00", "is not a time such as"},
        {"clock advance -3600", ""},
        {"clock advance soon", "SECONDS 'soon' is not a number"},
        {"device offline", ""},
        {"device memory -1", "MB '-1' is not a whole number of 0 or more"},
        {"device graphics-memory 3000", ""},
        {"device platform Android", ""},
        {"device platform android", "no platform 'android' (LinuxPlayer|WindowsPlayer|"},
        {"device model \"Pixel 7\"", ""},
        {"device battery 5", "usage: device online|offline"},
        {"services ad-server server.json", ""},
        {"services ad-server", "usage: services settle"},
        {"expect notification \"Hi\" 1800 ~2", ""},
        {"expect notification \"Hi\" later", "SECONDS 'later' is not a number"},
        {"expect no-notification", ""},
        {"expect enabled Cam Nope true", "no component class 'Nope'"},
        {"expect enabled Cam AudioSource maybe", "'maybe' is not true or false"},
        {"expect gone", "usage: expect gone OBJECT"},
        {"expect playing Music false", ""},
        {"expect quit", ""},
        {"expect quit soon", "'soon' is not true or false"},
        {"touch down 0 10 20 1 30 40", ""},
        {"touch down 0 10 20 1 30", "usage: touch down|move FINGER X Y [FINGER X Y ...]"},
        {"touch move 0 10 y", "Y 'y' is not a number"},
        {"touch up 0 1", ""},
        {"activate Panel yes", "'yes' is not true or false"},
        {"move Tank 1 2", "usage: move OBJECT X Y Z"},
        {"move Tank 1 2 z", "Z 'z' is not a number"},
        {"send Tank lockUI", ""},
        {"send Tank ApplyDamage", "usage: send OBJECT ApplyDamage DAMAGE [OWNER]"},
        {"send Tank ApplyDamage lots", "DAMAGE 'lots' is not a whole number"},
        {"send Tank OnDead @Drone extra", "usage: send OBJECT MESSAGE [ARG]"},
        {"print store Coins", ""},
        {"print position Tank", ""},
        {"print Tank EnemyAI", "usage: print OBJECT COMPONENT FIELD"},
        {"key down nokey", "unknown key 'nokey'"},
        {"expect log \"~5\"", ""},
        {"warp 3", "unknown command 'warp'"},
    };
    for (const auto& c : cases) {
        const std::string reason = ScenarioSyntax::check(words(c.line));
        // A good line has to give an exactly empty reason; for a bad one it is enough that the
        // message contains the fragment.
        if (*c.reason == 0)
            EXPECT_EQ(reason, "") << c.line;
        else
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.line << " -> " << reason;
    }
}

TEST(ScenarioSyntaxTest, QuotedWordsTakeLineBreaks) {
    // Word 3 is the quoted text, after `expect`, `text` and `T`. The raw literal holds a backslash
    // and an n, which must come out as one real line break.
    EXPECT_EQ(words(R"(expect text T "two\nlines")")[3], "two\nlines");
    // The doubled backslash is read first and becomes a single one, so the n after it stays a
    // letter.
    EXPECT_EQ(words(R"(expect text T "back\\n slash")")[3], "back\\n slash");
    EXPECT_EQ(words(R"(expect text T a\nb)")[3], "a\\nb") << "only quoted words read escapes";
}

TEST(ScenarioSyntaxTest, WallTimesKeepTheirZone) {
    auto t = ScenarioValues::toWallTime("2026-03-02T11:00:00.250+02:00");
    ASSERT_TRUE(t);
    // Two hours east of UTC are 2 * 3600 = 7200 seconds.
    EXPECT_EQ(t->utcOffsetSeconds, 7200);
    // 11:00 at +02:00 is 09:00 UTC, and .250 equals .25: trailing zeros of the fraction change
    // nothing.
    EXPECT_EQ(t->utc, ScenarioValues::toWallTime("2026-03-02T09:00:00.25Z")->utc);
    // The sign covers the minutes too: 23:30 plus 9:30 is 33:00, which is 09:00 on the next day.
    EXPECT_EQ(ScenarioValues::toWallTime("2026-03-01T23:30:00-09:30")->utc,
              ScenarioValues::toWallTime("2026-03-02T09:00:00Z")->utc);
    // In order: a space in place of the T, hour 24, an offset of 15 hours, a point without digits,
    // seven fraction digits, and numbers without leading zeros.
    for (const char* bad :
         {"2026-03-02 09:00:00Z", "2026-03-02T24:00:00Z", "2026-03-02T09:00:00+15:00",
          "2026-03-02T09:00:00.Z", "2026-03-02T09:00:00.1234567Z", "2026-3-2T9:00:00Z"})
        EXPECT_FALSE(ScenarioValues::toWallTime(bad)) << bad;
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.contentDir = KORVESSA_CONTENT_DIR;
        options.dataDir = data_.path();
        options.captureLog = true;
        options.logToStderr = false;
        std::string error;
        host_ = GameHost::create(options, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use `host_`
        // unchecked.
        ASSERT_TRUE(host_) << error;
    }
    // Both streams are emptied first, so what a test reads afterwards comes from this play alone.
    // The runner lives only for the call, while the host and its state stay.
    bool play(const std::string& text) {
        out_.str("");
        err_.str("");
        ScenarioRunner runner(*host_);
        return runner.run(ScenarioScript::parse(text), "t.scn", out_, err_);
    }

    // Members are destroyed in reverse order, so the host goes before the folder it works in.
    test::TempFolder data_;
    std::unique_ptr<GameHost> host_;
    std::ostringstream out_, err_;
};

// A mistake late in a long script is found before the first line runs.
TEST_F(ScenarioRunnerTest, ABadLineStopsTheScriptBeforeAnythingRuns) {
    EXPECT_FALSE(play("store set-int Coins 5\nrun 600\n\nfocus gone\n"));
    // The empty third line is counted, which makes the bad line number 4.
    EXPECT_EQ(err_.str(), "t.scn:4: focus gone\n  usage: focus lost|gained\n");
    // The first two lines are valid, yet neither the store nor the game clock may show a trace of
    // them.
    EXPECT_FALSE(Prefs::hasKey("Coins"));
    EXPECT_EQ(host_->world().time().realtimeSinceStartup, 0.0);
}

TEST_F(ScenarioRunnerTest, TheWallClockMovesWithTheFramesAndIsTheMachinesAgainAfterwards) {
    ASSERT_TRUE(play("clock set 2026-03-02T09:00:00Z\nrun 10\nclock advance 50\n"
                     "store set-int Coins 7\nprint store Coins\nprint store Nothing\n"))
        << err_.str();
    EXPECT_NE(
        out_.str().find("t.scn:5: store Coins = integer 7\nt.scn:6: store Nothing = absent\n"),
        std::string::npos)
        << out_.str();
    // The runner inside `play` is gone by now, and its hold on the clock with it.
    EXPECT_FALSE(DeviceClock::isFixed());

    // Creating a runner is enough to take over the clock; no script has to run.
    ScenarioRunner runner(*host_);
    ASSERT_TRUE(DeviceClock::isFixed());
    const DateTime start = DeviceClock::utcNow();
    host_->world().runSeconds(2.0);
    // The tolerance is one frame at 60 per second plus a little for rounding.
    EXPECT_NEAR(DeviceClock::utcNow().secondsSince(start), 2.0, 1.0 / 60.0 + 1e-6);
}

TEST_F(ScenarioRunnerTest, FocusAndPauseComeOncePerChange) {
    // The line is well formed, so the syntax check lets it pass; it fails while running because a
    // new host already has the focus.
    EXPECT_FALSE(play("focus gained\n"));
    EXPECT_NE(err_.str().find("the game has the focus already"), std::string::npos) << err_.str();
    // Every change is undone again, so the host ends focused and unpaused, which the next play
    // relies on.
    EXPECT_TRUE(play("focus lost\npause\nresume\nfocus gained\n")) << err_.str();
    EXPECT_FALSE(play("resume\n"));
    EXPECT_NE(err_.str().find("the game is not paused"), std::string::npos) << err_.str();
}

} // namespace
} // namespace kv::scenario
