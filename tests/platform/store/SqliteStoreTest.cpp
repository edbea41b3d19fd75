/*
 * Exercises SqliteStore against a real file, with a second raw connection as the witness of what
 * has been committed. Writes are held by the store until a frame commit, a save, a close or its
 * destruction puts them in the file, and the tests compare the store's own view with the raw one
 * at each stage. The raw connection also plays the part of a competing writer and of someone
 * editing rows by hand. The last test covers ownership of the folder, within one process and
 * across a fork.
 */
#include "platform/store/SqliteStore.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/store/RawDb.h"
#include "platform/store/StoreFrameCommit.h"
#include "platform/store/TempFolder.h"

#include <cfloat>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv {
namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteStore> open() {
        auto opened = SqliteStore::open(folder_.path());
        EXPECT_EQ(opened.error, "");
        // The store is a member of the local result, so it would not be moved out without
        // std::move.
        return std::move(opened.store);
    }
    std::filesystem::path file() const { return folder_.path() / "progress.db"; }
    // What another connection sees in the file right now.
    std::string onDisk(const std::string& key) {
        test::RawDb raw(file());
        return raw.query("SELECT value FROM progress WHERE key = '" + key + "'");
    }

    test::TempFolder folder_;
};

TEST_F(SqliteStoreTest, WritesReachTheFileOnlyWhenTheFrameCommits) {
    auto store = open();
    for (int i = 0; i < 100; ++i)
        store->setInt("k" + std::to_string(i), i);
    // The store answers from its pending writes, while the raw count is still 0 because no commit
    // has run.
    EXPECT_EQ(store->getInt("k99"), 99);
    EXPECT_EQ(test::RawDb(file()).query("SELECT count(*) FROM progress"), "0");
    store->commitFrame();
    EXPECT_EQ(test::RawDb(file()).query("SELECT count(*) FROM progress"), "100");
}

TEST_F(SqliteStoreTest, EveryWayOfEndingAFrameOrARunKeepsTheWrites) {
    const std::pair<const char*, std::function<void(std::unique_ptr<SqliteStore>&)>> endings[] = {
        {"frame loop",
         [](auto& s) {
             // StoreFrameCommit finds the store through Prefs, so it is installed just for this
             // call and taken out again before the store is destroyed.
             Prefs::use(s.get());
             StoreFrameCommit().endFrame();
             Prefs::use(nullptr);
         }},
        {"save now", [](auto& s) { s->save(); }},
        {"close", [](auto& s) { s->close(); }},
        {"destructor", [](auto& s) { s.reset(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        auto store = open();
        store->setInt("Coins", 7);
        store->setString("LevelName", name);
        end(store);
        EXPECT_EQ(onDisk("Coins"), "7");
        EXPECT_EQ(onDisk("LevelName"), name);
        store.reset();
        // Without the delete, the Coins row left by one ending would satisfy the check for the
        // next, even if that ending saved nothing. The store is released first, so it has no part
        // in this.
        test::RawDb(file()).exec("DELETE FROM progress");
    }
}

TEST_F(SqliteStoreTest, AFailedCommitKeepsTheWritesAndRetries) {
    auto store = open();
    CaptureLogSink::Scope log;
    test::RawDb blocker(file());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's commits fail until the
    // blocker commits.
    blocker.exec("BEGIN IMMEDIATE");
    store->setInt("Coins", 7);
    store->commitFrame();
    store->commitFrame();
    // Two failed commits give one log line: the problem is reported when it starts, not on each
    // retry.
    EXPECT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines().front().text.find(file().string()), std::string::npos);
    EXPECT_EQ(store->getInt("Coins"), 7);
    blocker.exec("COMMIT");
    store->commitFrame();
    EXPECT_EQ(onDisk("Coins"), "7");
    EXPECT_TRUE(log->contains("Store file " + file().string() + " is being written again"));
}

TEST_F(SqliteStoreTest, ValuesPutThereByHandNeverBreakAReader) {
    // Opening and closing once creates the file and its progress table, which the raw inserts
    // below depend on.
    open().reset();
    struct Case {
        const char* key;
        const char* kindAndValue; // as SQL literals
        std::function<void(Store&)> check;
    };
    // Each row gives a declared kind and a value that may not fit it. Out-of-range numbers are
    // clamped: 9999999999 reads as 2147483647 and 1e300 as FLT_MAX. A value that cannot become the
    // asked type gives the default, so 2.5 read as an integer yields 9, while 12.0 is whole and
    // reads as 12. NULL counts as an absent key.
    const Case cases[] = {
        {"Coins", "'integer', -5", [](Store& s) { EXPECT_EQ(s.getInt("Coins"), -5); }},
        {"Rank", "'integer', 9999999999", [](Store& s) { EXPECT_EQ(s.getInt("Rank"), INT_MAX); }},
        {"Low", "'integer', -9999999999", [](Store& s) { EXPECT_EQ(s.getInt("Low"), INT_MIN); }},
        {"Money", "'integer', 'lots'",
         [](Store& s) {
             EXPECT_EQ(s.getInt("Money", 3), 3);
             EXPECT_EQ(s.getString("Money"), "lots");
         }},
        {"Whole", "'integer', 12.0", [](Store& s) { EXPECT_EQ(s.getInt("Whole"), 12); }},
        {"Half", "'integer', 2.5",
         [](Store& s) {
             EXPECT_EQ(s.getInt("Half", 9), 9);
             EXPECT_EQ(s.getFloat("Half"), 2.5f);
         }},
        {"Energy", "'float', 1", [](Store& s) { EXPECT_EQ(s.getFloat("Energy"), 1.0f); }},
        {"Huge", "'float', 1e300", [](Store& s) { EXPECT_EQ(s.getFloat("Huge"), FLT_MAX); }},
        {"NullInt", "'integer', NULL", [](Store& s) { EXPECT_FALSE(s.hasKey("NullInt")); }},
        {"NullText", "'string', NULL", [](Store& s) { EXPECT_FALSE(s.hasKey("NullText")); }},
        {"Bogus", "'boolean', 1", [](Store& s) { EXPECT_EQ(s.getInt("Bogus"), 1); }},
        {"Blob", "'string', x'4142'", [](Store& s) { EXPECT_EQ(s.getString("Blob"), "AB"); }},
    };
    {
        test::RawDb raw(file());
        for (const Case& c : cases)
            ASSERT_EQ(raw.exec(std::string("INSERT INTO progress VALUES('") + c.key + "', " +
                               c.kindAndValue + ")"),
                      "");
        // Here the key itself is a blob, not text; the store must not offer it as the key "key".
        ASSERT_EQ(raw.exec("INSERT INTO progress VALUES(x'6b6579', 'integer', 1)"), "");
    }

    CaptureLogSink::Scope log;
    auto store = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.check(*store);
    }
    EXPECT_FALSE(store->hasKey("key"));
    // Odd rows may cause warnings but no errors, since the file as a whole is sound.
    for (const LogLine& line : log->lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_TRUE(log->contains("Store key 'Rank' holds 9999999999, outside the 32-bit integer "
                              "range; reading it as 2147483647"));
    EXPECT_TRUE(log->contains("Store key 'NullInt' holds no value (NULL); skipping it"));
}

TEST_F(SqliteStoreTest, ASecondStoreOnTheSameFolderIsRefused) {
    const std::string refusal =
        "Another Korvessa process is using the data folder " + folder_.path().string();
    auto first = open();

    // The first store is still open, so even the same process is refused, with the folder named in
    // the message.
    auto second = SqliteStore::open(folder_.path());
    EXPECT_EQ(second.store, nullptr);
    EXPECT_EQ(second.error, refusal);

    pid_t child = fork();
    if (child == 0) {
        auto other = SqliteStore::open(folder_.path());
        // The child reports through its exit code, 0 meaning it was refused with the right text.
        // _exit skips destructors, so the child does not remove the temporary folder its parent is
        // still using.
        _exit(!other.store && other.error == refusal ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED is checked before the status is
    // trusted.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The claim on the folder ends with the store that holds it, so the next open succeeds.
    first.reset();
    EXPECT_NE(SqliteStore::open(folder_.path()).store, nullptr);
}

} // namespace
} // namespace kv
