#include "game/MissionScenes.h"
#include "platform/scene/SceneList.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::test {
namespace {

TEST(MissionScenesTest, MissionsAndTheirScenePositionsTurnIntoEachOther) {
    struct Case {
        int position, mission;
    };
    // Start-up, loading and menu, the first and last of forty missions, practice ranges.
    for (Case c : {Case{0, -1}, Case{2, -1}, Case{3, 0}, Case{42, 39}, Case{999, 996},
                   Case{1000, -1}, Case{1002, -1}, Case{-1, -1}})
        EXPECT_EQ(MissionScenes::missionIndexOfScene(c.position), c.mission) << c.position;
    for (int m = 0; m < 40; ++m)
        EXPECT_EQ(MissionScenes::missionIndexOfScene(MissionScenes::missionScenePosition(m)), m);
}

// "Mission12" gives 12; names of other scenes give -1.
int missionOfName(const std::string& name) {
    const std::string prefix = "Mission";
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() ||
        name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
        return -1;
    return std::stoi(name.substr(prefix.size()));
}

// The menu loads mission m at missionScenePosition(m): a scene called "Mission<m>" anywhere
// else in the list would start the wrong level.
TEST(MissionScenesTest, EveryMissionSceneOfTheListSitsAtItsMissionsPosition) {
    ContentProblems problems;
    SceneList list = SceneList::read(KORVESSA_CONTENT_DIR, problems);
    ASSERT_TRUE(problems.empty());
    int missions = 0;
    for (const SceneEntry& e : list.entries()) {
        const int mission = missionOfName(e.name);
        if (mission < 0)
            continue;
        EXPECT_EQ(e.position, MissionScenes::missionScenePosition(mission)) << e.name;
        ++missions;
    }
    EXPECT_GE(missions, 2);
}

} // namespace
} // namespace kv::test
