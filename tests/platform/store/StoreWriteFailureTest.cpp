/*
 * Makes the disk refuse writes through FailingVfs and follows the consequences outwards. The first
 * test looks at the store, which keeps unsaved values in memory, retries at each commit and counts
 * what is lost. The second runs a World in which StoreFrameCommit does the saving and
 * UnsavedProgressNotice tells the player. The third runs a whole scenario script and checks its
 * exit code and messages.
 */
#include "platform/core/World.h"
#include "platform/store/FailingVfs.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFrameCommit.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/GUI.h"

#include "UnsavedProgressNotice.h"
#include "scenario/ScenarioMode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kv {
namespace {

using ::testing::HasSubstr;

class StoreWriteFailureTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteStore> open() {
        auto opened = SqliteStore::open(folder_.path());
        EXPECT_EQ(opened.error, "");
        return std::move(opened.store);
    }
    std::string file() const { return (folder_.path() / "progress.db").string(); }

    test::TempFolder folder_;
    test::FailingVfs vfs_;
};

TEST_F(StoreWriteFailureTest, FailedWritesStayInMemoryAndAreRetriedEachFrame) {
    auto store = open();
    store->setInt("Coins", 7);
    store->commitFrame();
    // From here Coins and Rank exist only in memory, while the file still holds Coins = 7.
    vfs_.failWrites();
    store->setInt("Coins", 8);
    store->setString("Rank", "Ace");
    store->commitFrame();
    store->commitFrame();
    EXPECT_EQ(store->getInt("Coins"), 8);
    // Two failed commits still leave a count of 2, one for each waiting key, since a retry does
    // not count a write again.
    EXPECT_EQ(store->unsavedWrites(), 2u);
    EXPECT_EQ(store->writeProblem(), file() + ": database or disk is full");
    vfs_.allowWrites();
    store->commitFrame();
    EXPECT_EQ(store->unsavedWrites(), 0u);
    EXPECT_EQ(store->writeProblem(), "");
    // The reset cannot be left to the assignment: open() would run before the old store was
    // released, and would be refused.
    store.reset();
    store = open();
    EXPECT_EQ(store->getInt("Coins"), 8);
    EXPECT_EQ(store->getString("Rank"), "Ace");

    // Still failing at close: the writes are counted as lost, and so are any made later.
    vfs_.failWrites();
    store->setInt("Coins", 9);
    store->close();
    store->setInt("Late", 1);
    // Coins was waiting when the close failed and Late came after it, giving 2.
    EXPECT_EQ(store->unsavedWrites(), 2u);
    EXPECT_THAT(store->writeProblem(), HasSubstr("database or disk is full"));
}

TEST_F(StoreWriteFailureTest, ThePlayerIsToldOnceOnScreenAndOnStandardErrorPerFailingSpell) {
    World world;
    auto store = open();
    Prefs::use(store.get());
    std::ostringstream err;
    // Both subsystems run inside world.frame(), so the test never calls commitFrame itself.
    world.emplaceSubsystem(std::make_unique<StoreFrameCommit>());
    world.emplaceSubsystem(std::make_unique<UnsavedProgressNotice>(err));
    const std::string told = "Progress cannot be saved: " + file() + ": database or disk is full";
    // Returns the first text the interface draws, or an empty string when there is none.
    auto shown = [] {
        GUI::begin();
        for (const GuiDraw& d : GUI::drawList())
            if (!d.text.empty())
                return d.text;
        return std::string();
    };

    vfs_.failWrites();
    for (int i = 0; i < 3; ++i) {
        // The value changes on each pass, so each frame has something to write and three commits
        // fail in a row.
        Prefs::setInt("Coins", i);
        world.frame();
    }
    // Three failing frames produce one line, and the notice on screen carries the same text
    // without the program name.
    EXPECT_EQ(err.str(), "korvessa: " + told + "\n");
    EXPECT_EQ(shown(), told);
    world.runSeconds(UnsavedProgressNotice::kSeconds + 0.1);
    EXPECT_EQ(shown(), "");

    vfs_.allowWrites();
    // This successful frame ends the failing spell, which is what allows the second message below.
    world.frame();
    EXPECT_EQ(store->unsavedWrites(), 0u);
    vfs_.failWrites();
    Prefs::setInt("Coins", 5);
    world.frame();
    EXPECT_EQ(err.str(), "korvessa: " + told + "\nkorvessa: " + told + "\n");
    // The notice and the Prefs store are reached through static calls, so they are cleared here to
    // keep them from the next test; the store must also be detached before it is destroyed.
    GUI::showNotice("", 0);
    Prefs::use(nullptr);
}

TEST_F(StoreWriteFailureTest, AScenarioRunWhoseWritesWereLostEndsWithAFailureSayingHowMany) {
    const std::string script = (folder_.path() / "writes.scn").string();
    std::ofstream(script) << "store set-int Coins 3\nstore set-string Rank Ace\nframes 2\n";
    const auto data = folder_.path() / "data";
    // A first run with working writes creates the data, so the second run fails on changing rows
    // and not on creating the store.
    ASSERT_EQ(scenario::runScenarioFile(script, KORVESSA_CONTENT_DIR, data, 1), 0);

    vfs_.failWrites();
    // Other values: SQLite writes nothing for a row that stays the same.
    std::ofstream(script) << "store set-int Coins 4\nstore set-string Rank Pilot\nframes 2\n";
    ::testing::internal::CaptureStderr();
    // The exit code goes from 0 to 1 although the script itself is valid; Coins and Rank are the 2
    // lost writes.
    EXPECT_EQ(scenario::runScenarioFile(script, KORVESSA_CONTENT_DIR, data, 1), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("korvessa: Progress cannot be saved: "));
    EXPECT_THAT(err, HasSubstr("korvessa: 2 write(s) to the progress store were lost ("));
}

} // namespace
} // namespace kv
