/*
 * Runs the game on its real content folder, loads the scenes that stand for missions and compares
 * the five targets on each scene's tracker with the counts in the mission table.
 */
#include "GameHost.h"
#include "platform/scene/ContentFolder.h"

#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "menus/LevelArrangment_UI.h"
#include "menus/MissionTable.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Every mission scene of the game counts the challenges the level selection shows for it:
// both come from content/missions.json, so they cannot drift apart.
TEST(ChallengeTargetsTest, EveryMissionSceneCountsTheChallengesOfItsTableEntry) {
    ContentFolder data; // the game's own data folder for this run
    HostOptions options;
    options.contentDir = std::filesystem::path(KORVESSA_SOURCE_DIR) / "content";
    options.dataDir = data.path();
    options.logToStderr = false;
    std::string error;
    auto host = GameHost::create(options, error);
    ASSERT_TRUE(host) << error;

    int checked = 0;
    for (const SceneEntry& scene : host->scenes().list().entries()) {
        const int mission = MissionScenes::missionIndexOfScene(scene.position);
        if (mission < 0)
            continue;
        // The mission played is settled when the scene is made, so the selection has to be stored
        // before the load.
        Prefs::setInt(keys::MissionSelected, mission);
        host->scenes().load(scene.position);
        host->scenes().finishPending();
        host->world().runFrames(2);
        const auto trackers = Find::components<LevelArrangment_UI>(true);
        // An assertion and not an expectation, because front() below needs an element.
        ASSERT_EQ(trackers.size(), 1u) << scene.name << " needs one LevelUIarrangments";
        const MissionEntry* entry = MissionTable::current().mission(mission);
        ASSERT_TRUE(entry) << scene.name << " has no entry in missions.json";
        const LevelArrangment_UI& t = *trackers.front();
        // Kinds without a challenge keep 0, which the tracker treats as no challenge. The order of
        // kKinds has to match the five expectations below: index 2, for example, is compared with
        // Ch_Tank_value.
        int targets[5] = {};
        for (const MissionChallenge& c : entry->challenges)
            for (int k = 0; k < 5; ++k)
                if (c.kind == MissionTable::kKinds[k])
                    targets[k] = c.count;
        EXPECT_EQ(t.Ch_Human_value, targets[0]) << scene.name;
        EXPECT_EQ(t.HumanRpg_value, targets[1]) << scene.name;
        EXPECT_EQ(t.Ch_Tank_value, targets[2]) << scene.name;
        EXPECT_EQ(t.Ch_Heli_value, targets[3]) << scene.name;
        EXPECT_EQ(t.Ch_Jet_value, targets[4]) << scene.name;
        ++checked;
    }
    // Without a floor, a scene list with no missions would pass unchecked.
    EXPECT_GE(checked, 2);
    host->finish();
}

} // namespace
} // namespace kv::test
