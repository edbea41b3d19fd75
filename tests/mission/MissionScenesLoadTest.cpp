/*
 * Boots one GameHost on the game's real content folder and runs its forty missions one after
 * another, three simulated seconds each. Every round selects and loads a mission, then checks the
 * log, the level script and the outcome flags, and notes the script's type name. The names
 * gathered over all rounds are compared with the full list at the end, so the last check depends
 * on the whole loop having run.
 */
#include "GameHost.h"
#include "platform/scene/ContentFolder.h"

#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "mission/GameManager.h"
#include "mission/LevelScript.h"
#include "platform/core/Time.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kv::test {
namespace {

// The forty missions of the game, as the menu starts them: each loads at its position, wakes
// without an error, carries one level script with everything it needs set, and is still open
// a few seconds in. Together they use every level script there is.
TEST(MissionScenesLoadTest, EveryMissionStartsWithOneWatchingLevelScriptAndTheyUseEveryScript) {
    ContentFolder data;
    HostOptions options;
    options.contentDir = std::filesystem::path(KORVESSA_SOURCE_DIR) / "content";
    // Saved data goes to a folder of the test's own, apart from the content that is read.
    options.dataDir = data.path();
    options.logToStderr = false;
    options.captureLog = true;
    std::string error;
    auto host = GameHost::create(options, error);
    ASSERT_TRUE(host) << error;

    std::set<std::string> used;
    for (int mission = 0; mission < 40; ++mission) {
        const int position = MissionScenes::missionScenePosition(mission);
        const std::string name = "Mission" + std::to_string(mission);
        const SceneEntry* entry = host->scenes().list().at(position);
        ASSERT_TRUE(entry) << name << " has no scene at position " << position;
        EXPECT_EQ(entry->name, name);
        // Stored before the load, so that whatever reads the selection while the scene wakes finds
        // this mission and not the previous one.
        Prefs::setInt(keys::MissionSelected, mission);
        // The host is shared by all rounds. Clearing before the load keeps errors raised during
        // waking and drops those of earlier missions.
        host->log()->clear();
        host->scenes().load(position);
        host->scenes().finishPending();
        host->world().runSeconds(3.0);
        // A scene that was reloaded or replaced on the way would have a younger clock. The 0.1 s
        // below the 3.0 s run is slack for the first frame and rounding.
        ASSERT_GE(Time::timeSinceLevelLoad(), 2.9f) << name;
        for (const LogLine& line : host->log()->lines())
            EXPECT_NE(line.level, LogLevel::Error) << name << ": " << line.text;

        const auto scripts = Find::components<LevelScript>(true);
        // Fatal rather than expected, because front() below needs a list that is not empty.
        ASSERT_EQ(scripts.size(), 1u) << name;
        const LevelScript& script = *scripts.front();
        EXPECT_TRUE(script.isActiveAndEnabled()) << name;
        // The message is built only when the expectation fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(script.unsetReferences().empty())
            << name << ": " << script.unsetReferences().front();
        EXPECT_FALSE(GameManager::GameOver) << name << " is lost before the player can act";
        EXPECT_FALSE(GameManager::LevelCleared) << name << " is won before the player can act";
        used.insert(script.type().name());
    }
    // Twenty names for forty missions, so scripts are shared between missions. Equality works both
    // ways: a script that no mission uses fails here, and so does one missing from this list.
    const std::set<std::string> all = {
        "Level1Manager",  "Level2Manager",  "Level3Manager",  "Level4Manager",  "Level5Manager",
        "Level6Manager",  "Level7Manager",  "Level8Manager",  "Level9Manager",  "Level10Manager",
        "Level12Manager", "Level13Manager", "Level16Manager", "Level17Manager", "Level19Manager",
        "Level20Manager", "Level22Manager", "Level31Manager", "Level33Manager", "Level36Manager"};
    EXPECT_EQ(used, all);
    host->finish();
}

} // namespace
} // namespace kv::test
