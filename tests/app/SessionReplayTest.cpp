/*
 * Checks the session log at two levels. The SessionLogTest cases stay in memory and on one file:
 * lines made by the writers must read back with equal values, and faulty text must be refused with
 * a message that points at it. The SessionReplayTest cases start the game's binary as a separate
 * process, record or compose a session, replay it and judge the exit status and the printed text.
 * They edit recordings as plain text, so they depend on the exact spelling of the header and of
 * the final store lines.
 */
#include "platform/store/TempFolder.h"
#include "replay/SessionLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace kv {
namespace {

using test::TempFolder;

// Binary mode keeps every byte as it is on disk, which matters because recordings are edited and
// written back. A file that can't be opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// reader, here or in the child process, sees the whole text.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Runs the game's binary with `args`; standard output and error go to `out`.
int korvessa(const std::string& args, const std::filesystem::path& out) {
    // The order of the redirections matters: output is sent to the file first and errors then
    // follow it there. Each run overwrites the file, so it holds just the latest run's text.
    const std::string command = std::string(KORVESSA_BINARY) + " --content " +
                                KORVESSA_CONTENT_DIR + " " + args + " > " + out.string() + " 2>&1";
    // system() returns a wait status, not the exit code; WEXITSTATUS takes the code out of it, so
    // the tests can compare with 0 and 1.
    return WEXITSTATUS(std::system(command.c_str()));
}

// Blank lines are skipped, so a trailing newline doesn't hide the last real line. The result is
// empty when the file has no text.
std::string lastLine(const std::filesystem::path& file) {
    std::istringstream in(readFile(file));
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    return last;
}

// A header with fixed values for tests that don't depend on the real game. One that is to be
// replayed by the binary needs its version and content replaced first.
SessionLog::Header header() {
    SessionLog::Header h;
    h.version = "9.9";
    h.content = "0123456789abcdef";
    h.origin = "test";
    h.seed = 7;
    h.deviceModel = "Test";
    return h;
}

TEST(SessionLogTest, WhatARecordingWritesReadsBackExactly) {
    TempFolder folder;
    const auto file = folder.path() / "session.replay";
    InputSystem::RawEvent press{InputSystem::EventKind::Press, 3, {123.456789f, 0.1f}};
    InputSystem::RawEvent key{InputSystem::EventKind::KeyDown, 0, {}, KeyCode::Space};
    // The zero byte is added as a char: inside the literal it would end the string early, and the
    // key would lose its tail. Together with the quote, the backslash and the two-byte character
    // it tests the escaping.
    const std::string oddKey = std::string("quote\" back\\slash \xc3\xa9 ") + '\0' + "end";
    // Frame numbers may repeat but not fall: here they run 1, 2, 2, 2, 3, 4, 4 before the end
    // line. The store and file lines before the first frame come back as part of the header, the
    // final store lines separately.
    writeFile(file, SessionLog::headerLine(header()) + "\n" +
                        SessionLog::storeLine(oddKey, StoreValue{0.1f}) + "\n" +
                        SessionLog::storeLine("Min", StoreValue{-2147483647 - 1}) + "\n" +
                        SessionLog::fileLine("consent.json", "{\"a\": 1}\n") + "\n" +
                        SessionLog::clockLine(1, 0.0166667, 1799053200000001) + "\n" +
                        SessionLog::inputLine(2, press) + "\n" + SessionLog::inputLine(2, key) +
                        "\n" + SessionLog::answersLine(2, {"max-sdk", "admob-sdk"}) + "\n" +
                        SessionLog::loadLine(3) + "\n" + SessionLog::windowLine(4, {true, false}) +
                        "\n" + SessionLog::screenLine(4, 800, 600) + "\n" +
                        SessionLog::finalStoreLine("Money", StoreValue{40}) + "\n" +
                        SessionLog::endLine(4, "00ff00ff00ff00ff") + "\n");
    std::string error;
    auto log = SessionLog::read(file, error);
    ASSERT_TRUE(log) << error;
    EXPECT_EQ(log->header.seed, 7u);
    EXPECT_EQ(log->header.version, "9.9");
    ASSERT_EQ(log->header.store.size(), 2u);
    EXPECT_EQ(log->header.store[0].first, oddKey);
    EXPECT_EQ(std::get<float>(log->header.store[0].second), 0.1f);
    // The smallest int is written as a subtraction because 2147483648 doesn't fit an int, so
    // negating it would give a wider type than the store value holds.
    EXPECT_EQ(std::get<int>(log->header.store[1].second), -2147483647 - 1);
    EXPECT_EQ(log->header.files.at("consent.json"), "{\"a\": 1}\n");
    // Exact equality is meant: a length that lost digits in the text would make a replay drift
    // from its recording.
    EXPECT_EQ(*log->frames.at(1).seconds, 0.0166667);
    EXPECT_EQ(*log->frames.at(1).wall, 1799053200000001);
    const auto& input = log->frames.at(2).input;
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(input[0].finger, 3);
    EXPECT_EQ(input[0].position.x, 123.456789f); // the same bits, not nearly
    EXPECT_EQ(input[0].position.y, 0.1f);
    EXPECT_EQ(input[1].key, KeyCode::Space);
    EXPECT_EQ(*log->frames.at(2).answers, (std::vector<std::string>{"max-sdk", "admob-sdk"}));
    EXPECT_EQ(log->loadFrames, std::vector<std::int64_t>{3});
    ASSERT_EQ(log->frames.at(4).window.size(), 1u);
    EXPECT_TRUE(log->frames.at(4).window[0].focus);
    EXPECT_EQ(*log->frames.at(4).screen, std::make_pair(800, 600));
    EXPECT_EQ(log->lastFrame, 4);
    EXPECT_EQ(log->endHash, "00ff00ff00ff00ff");
    EXPECT_EQ(std::get<int>(log->finalStore.at(0).second), 40);
}

TEST(SessionLogTest, AFaultyFileIsRefusedNamingTheFileAndLine) {
    const std::string h = SessionLog::headerLine(header()) + "\n";
    struct Case {
        std::string text, says;
    } cases[] = {
        {"", "line 0: the file is empty"},
        {"hello\n", "line 1: not JSON"},
        {"{\"korvessaSession\": 2}\n", "line 1: recorded in session format 2"},
        {"{\"korvessaSession\": 1, \"version\": \"1\"}\n", "line 1: the header is incomplete"},
        {h + "[5,\"press\",1]\n", "line 2: a value is missing at position 3"},
        {h + "[5,\"press\",1,\"x\",2]\n", "line 2: position 3 is not a number"},
        {h + "[5,\"jump\"]\n", "line 2: unknown event 'jump'"},
        {h + "[0,\"load\"]\n", "line 2: frame numbers start at 1"},
        {h + "[5,\"load\"]\n[4,\"load\"]\n", "line 3: frame 4 comes after frame 5"},
        {h + "[\"file\",\"../progress.db\",\"x\"]\n", "is not a plain file name"},
        {h + "[1,\"keydown\",\"nokey\"]\n", "line 2: unknown key 'nokey'"},
        {h + "[1,\"clock\",-1,0]\n", "line 2: a frame length of"},
        {h + "[\"store\",\"k\",\"blob\",1]\n", "line 2: unknown store kind 'blob'"},
        {h + "[\"end\",1,\"h\"]\n[2,\"load\"]\n", "line 3: a line after the end line"},
    };
    TempFolder folder;
    const auto file = folder.path() / "bad.replay";
    // Each case must be refused, name the file and contain its own phrase; the phrase is searched
    // for anywhere, so the wording around it is free to change.
    for (const Case& c : cases) {
        writeFile(file, c.text);
        std::string error;
        EXPECT_FALSE(SessionLog::read(file, error)) << c.text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
}

// The bot's run and its replay end alike; the same seed and inputs give the same end on
// every run; a replay on other content says so.
TEST(SessionReplayTest, ARecordedBotRunReplaysToItsEndAndRepeats) {
    TempFolder folder;
    const auto first = folder.path() / "first.replay", second = folder.path() / "second.replay";
    const auto out = folder.path() / "out.txt";
    ASSERT_EQ(
        korvessa("--headless --autoplay CombatRange --seed 5 --record " + first.string(), out), 0)
        << readFile(out);
    ASSERT_EQ(
        korvessa("--headless --autoplay CombatRange --seed 5 --record " + second.string(), out), 0);
    // The end line holds the last frame number and the state hash, so comparing this one line for
    // both recordings compares how long they ran and where they ended.
    const std::string end = lastLine(first);
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix
    // and proves that the recording was finished.
    ASSERT_EQ(end.rfind("[\"end\",", 0), 0u) << end;
    EXPECT_EQ(end, lastLine(second));

    EXPECT_EQ(korvessa("--headless --replay " + first.string(), out), 0) << readFile(out);
    EXPECT_NE(readFile(out).find("the same end state as recorded"), std::string::npos);

    // Another game: the header names content this one does not have.
    std::string text = readFile(first);
    // The 11 characters skipped are the searched text itself, so the position lands on the first
    // digit of the fingerprint. Its 16 digits are replaced by as many, which leaves the rest of
    // the header as it was.
    const auto at = text.find("\"content\":\"") + 11;
    text.replace(at, 16, "ffffffffffffffff");
    const auto other = folder.path() / "other.replay";
    writeFile(other, text);
    EXPECT_EQ(korvessa("--headless --replay " + other.string(), out), 1);
    EXPECT_NE(readFile(out).find("record the session again"), std::string::npos) << readFile(out);
}

TEST(SessionReplayTest, AnEndThatDiffersFailsAndNamesTheStoreKey) {
    TempFolder folder;
    const auto file = folder.path() / "run.replay", out = folder.path() / "out.txt";
    ASSERT_EQ(korvessa("--headless --autoplay CombatRange --record " + file.string(), out), 0);
    std::string text = readFile(file);
    // The text must match the writer's output to the character, including the missing spaces, or
    // the search fails and the test stops before editing.
    const std::string money = "[\"final\",\"Money\",\"integer\",";
    const auto at = text.find(money);
    ASSERT_NE(at, std::string::npos);
    // An amount of 40 would become 940. The end line is left alone, so the changed store value is
    // what the replay has to report.
    text.insert(at + money.size(), "9"); // 9 in front of the recorded amount
    writeFile(file, text);
    EXPECT_EQ(korvessa("--headless --replay " + file.string(), out), 1);
    EXPECT_NE(readFile(out).find("store Money: recorded 9"), std::string::npos) << readFile(out);
}

// A window session's frames last what the real clock gave them; replayed, the same frame
// lengths and wall clock give the same end every time.
TEST(SessionReplayTest, RealFrameLengthsReplayToTheSameEndEveryTime) {
    TempFolder folder;
    SessionLog::Header h = header();
    const auto hashOut = folder.path() / "hash.txt";
    // The game's version and content fingerprint, as it writes them: from a recording.
    ASSERT_EQ(korvessa("--headless --autoplay CombatRange --record " +
                           (folder.path() / "probe.replay").string(),
                       hashOut),
              0);
    std::string error;
    // Read through SessionLog instead of by text search, since two header fields are needed and
    // the recording itself is of no further use.
    auto probe = SessionLog::read(folder.path() / "probe.replay", error);
    ASSERT_TRUE(probe) << error;
    h.version = probe->header.version;
    h.content = probe->header.content;
    h.fps = 0;
    // The fixed seed makes the uneven lengths the same on every run of the test. They lie between
    // 4 and 60 ms, roughly 250 down to 17 frames a second.
    std::mt19937 jitter(11);
    std::uniform_real_distribution<double> length(0.004, 0.06);
    std::ostringstream lines;
    lines << SessionLog::headerLine(h) << "\n";
    std::int64_t wall = 1799053200000000;
    for (std::int64_t frame = 1; frame <= 900; ++frame) {
        const double seconds = length(jitter);
        // The wall clock counts microseconds and moves with the frame lengths; the fraction is cut
        // off, so 0.0166667 s adds 16666. Both clocks therefore tell nearly the same time.
        wall += static_cast<std::int64_t>(seconds * 1e6);
        lines << SessionLog::clockLine(frame, seconds, wall) << "\n";
        if (frame == 400) // the consent panel's button
            lines << SessionLog::inputLine(frame, {InputSystem::EventKind::Press, 1, {810, 216}})
                  << "\n";
        // Finger 1 goes down at frame 400 and is lifted two frames later under the same number, so
        // the press and the release belong together.
        if (frame == 402)
            lines << SessionLog::inputLine(frame, {InputSystem::EventKind::Release, 1}) << "\n";
    }
    const auto file = folder.path() / "window.replay";
    writeFile(file, lines.str());
    const auto a = folder.path() / "a.txt", b = folder.path() / "b.txt";
    ASSERT_EQ(korvessa("--headless --replay " + file.string(), a), 0) << readFile(a);
    ASSERT_EQ(korvessa("--headless --replay " + file.string(), b), 0) << readFile(b);
    // Needs the word at the start of a line, then skips the newline and takes 23 characters from
    // there. It returns an empty string when there is no such line.
    auto stateLine = [](const std::string& text) {
        const auto at = text.find("\nstate ");
        return at == std::string::npos ? std::string() : text.substr(at + 1, 23);
    };
    // Two outputs without a state line would compare equal as empty strings, so one of them is
    // checked first.
    EXPECT_FALSE(stateLine(readFile(a)).empty()) << readFile(a);
    EXPECT_EQ(stateLine(readFile(a)), stateLine(readFile(b)));
}

} // namespace
} // namespace kv
