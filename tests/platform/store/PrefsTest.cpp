/*
 * Checks that Prefs passes reads and writes to the installed store, and that without one it
 * returns defaults and drops writes with a single logged error. The installed store is a plain
 * pointer shared by the process, so the fixture removes it after each test.
 */
#include "platform/store/Prefs.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void TearDown() override { Prefs::use(nullptr); }

    static int errors(const CaptureLogSink& log) {
        int n = 0;
        for (const LogLine& line : log.lines())
            n += line.level == LogLevel::Error;
        return n;
    }
};

TEST_F(PrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDroppedWithOneError) {
    CaptureLogSink::Scope log;
    Prefs::setInt("Coins", 5);
    Prefs::setFloat("Energy", 1.0f);
    Prefs::setString("LevelName", "x");
    Prefs::deleteAll();
    Prefs::save();
    // The default of 3 differs from the 5 written above, so a write that had been kept somewhere
    // would show.
    EXPECT_EQ(Prefs::getInt("Coins", 3), 3);
    EXPECT_EQ(Prefs::getFloat("Energy"), 0.0f);
    EXPECT_EQ(Prefs::getString("LevelName", "none"), "none");
    EXPECT_FALSE(Prefs::hasKey("Coins"));
    // Several writes were dropped but only the first is reported, under its key "Coins".
    EXPECT_EQ(errors(*log), 1);
    EXPECT_TRUE(log->contains(
        "Prefs: no store installed; dropped write of key 'Coins' and any further writes"));
}

TEST_F(PrefsTest, ForwardsToTheInstalledStoreUntilUninstalled) {
    MemoryStore store;
    Prefs::use(&store);
    Prefs::setInt("Coins", 5);
    Prefs::setFloat("Energy", 0.5f);
    Prefs::setString("LevelName", "Harbour");
    // Read from the store itself, which proves that the write went through and was not merely held
    // by Prefs.
    EXPECT_EQ(store.getInt("Coins"), 5);
    EXPECT_EQ(Prefs::getFloat("Energy"), 0.5f);
    EXPECT_EQ(Prefs::getString("LevelName"), "Harbour");
    EXPECT_TRUE(Prefs::hasKey("Coins"));
    Prefs::deleteAll();
    EXPECT_FALSE(store.hasKey("Coins"));

    Prefs::setInt("Coins", 9);
    Prefs::use(nullptr);
    CaptureLogSink::Scope log;
    EXPECT_EQ(Prefs::getInt("Coins"), 0);
    Prefs::setInt("Coins", 1);
    // The single error is due again after an uninstall, even when an earlier test has already
    // caused one.
    EXPECT_EQ(errors(*log), 1);
    // The store keeps its 9: the later write of 1 did not reach it once it was uninstalled.
    EXPECT_EQ(store.getInt("Coins"), 9);
}

} // namespace
} // namespace kv
