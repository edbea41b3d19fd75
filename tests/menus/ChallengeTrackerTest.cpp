/*
 * Reports destroyed targets to a mission's challenge tracker and checks the rows shown, the stored
 * completions and the cash paid. The fixture fills the store, makes the mission controller and
 * leaves the tracker's object inactive with its fields set. A test can still change the store
 * until begin() activates the object and runs a frame. After that it feeds tags through
 * destroyed() and reads the outcome from the labels, the store and the tracker's counters.
 */
#include "game/GameWorldFixture.h"

#include "game/ProgressKeys.h"
#include "menus/LevelArrangment_UI.h"
#include "platform/ui/Text.h"

namespace kv::test {
namespace {

// A mission (index 4) with its challenge panel of three rows, the level selection's slot
// texts in the store and the scene's mission controller, made after the selection as a
// scene is.
class ChallengeTrackerTest : public GameWorldFixture {
protected:
    ChallengeTrackerTest() {
        store.setInt(keys::MissionSelected, 4);
        // Two challenges for three rows: the third row has a slot text as well, but must stay
        // hidden.
        store.setInt(keys::totalChallenges(4), 2);
        store.setString(keys::challengeSlot(0), "Destroy 2 tanks");
        store.setString(keys::challengeSlot(1), "Kill 3 soldiers");
        store.setString(keys::challengeSlot(2), "unused");
        // From here on the run belongs to mission 4. A later change of the stored selection does
        // not move it, which the replay test below relies on.
        missionController();
        GameObject* panel = object("ChallengesPanel");
        panel->setActive(false);
        GameObject* host = object("LevelUIarrangments");
        host->setActive(false); // fields first, as a scene sets them
        tracker = host->addComponent<LevelArrangment_UI>();
        tracker->ChallengesMenu = panel->addComponent<Menu>();
        for (int i = 0; i < 3; ++i) {
            GameObject* row = object("Row" + std::to_string(i));
            tracker->Challenges.emplace_back(row);
            tracker->ChallengesText.emplace_back(row->addComponent<Text>());
        }
        // The heli target is left alone and counts as 0, meaning no challenge on that kind.
        tracker->Ch_Tank_value = 2;
        tracker->Ch_Human_value = 3;
    }
    // Values the tracker should find at its start must be in the store before this call.
    void begin() {
        tracker->gameObject().setActive(true);
        frames(1);
    }
    std::string label(int i) const { return tracker->ChallengesText[i]->text(); }
    bool rowShown(int i) const { return tracker->Challenges[i]->activeSelf(); }
    // Reports one target per call, so a target of 2 is met exactly on the second call.
    void destroyed(const std::string& tag, int times = 1) {
        for (int i = 0; i < times; ++i)
            tracker->UpdateChallenges(tag);
    }
    int completed() { return store.getInt(keys::completedChallenges(4), 0); }

    LevelArrangment_UI* tracker = nullptr;
};

TEST_F(ChallengeTrackerTest, ShowsTheMissionsRowsWithTheirTextsAndTheCompletedOnes) {
    // One stored completion marks the first slot, whatever kind earned it; the store holds a
    // count, not which challenge was done.
    store.setInt(keys::completedChallenges(4), 1);
    begin();
    EXPECT_TRUE(tracker->ChallengesMenu->gameObject().activeSelf());
    EXPECT_TRUE(rowShown(0));
    EXPECT_TRUE(rowShown(1));
    EXPECT_FALSE(rowShown(2));
    EXPECT_EQ(label(0), "Completed");
    EXPECT_EQ(label(1), "Kill 3 soldiers");
}

TEST_F(ChallengeTrackerTest, TankTargetTwoCompletesOnTheSecondTankAndPaysOnce) {
    store.setInt(keys::Money, 1000);
    begin();
    destroyed("Tank");
    EXPECT_EQ(completed(), 0);
    destroyed("Tank");
    EXPECT_EQ(completed(), 1);
    // One completion pays 100: 1000 becomes 1100, and the mission's own cash goes from 0 to 100.
    EXPECT_EQ(store.getInt(keys::Money, 0), 1100);
    EXPECT_EQ(GameManager::LevelCash, 100);
    EXPECT_EQ(label(0), "Completed");
    destroyed("Tank");
    EXPECT_EQ(completed(), 1) << "a kind completes once per run";
    EXPECT_EQ(store.getInt(keys::Money, 0), 1100);
    // The third tank is still counted; completion happens on reaching 2, not on every report past
    // it.
    EXPECT_EQ(tracker->Ch_Tank_count, 3);
    EXPECT_TRUE(logged("[LevelArrangment_UI] The mission played is 4, which is not a mission of "
                       "missions.json; the scene's challenge targets stay"));
}

TEST_F(ChallengeTrackerTest, AfterTheClearMovedTheSelectionOnTheRunStillCountsForItsMission) {
    // A replay of cleared mission 4: the clear selected mission 5, which has challenges too.
    store.setInt(keys::MissionSelected, 5);
    store.setInt(keys::totalChallenges(5), 1);
    store.setInt(keys::completedChallenges(4), 1);
    begin();
    EXPECT_EQ(label(0), "Completed");
    EXPECT_TRUE(rowShown(1)) << "mission 4's two rows";
    destroyed("Human", 3);
    // The run starts with one completion, so the soldiers make it two and take slot 1, the next
    // free label. Nothing may be written for mission 5.
    EXPECT_EQ(completed(), 2);
    EXPECT_EQ(label(1), "Completed");
    EXPECT_FALSE(store.hasKey(keys::completedChallenges(5)));
}

TEST_F(ChallengeTrackerTest, KindsCompletingInOneRunMarkSlotsInCompletionOrder) {
    begin();
    destroyed("Human", 3); // the soldiers' challenge is slot 1's text, yet completes first
    EXPECT_EQ(label(0), "Completed");
    EXPECT_EQ(label(1), "Kill 3 soldiers");
    destroyed("Tank", 2);
    EXPECT_EQ(label(1), "Completed");
    EXPECT_EQ(completed(), 2);
    EXPECT_EQ(GameManager::LevelCash, 200);
}

TEST_F(ChallengeTrackerTest, NoTargetUnknownTagsAndAFinishedMissionCountForNothing) {
    begin();
    destroyed("Heli", 5); // target 0: no challenge on that kind
    destroyed("Crowd");
    destroyed("");
    EXPECT_EQ(completed(), 0);
    // Written after begin(), so the tracker has to look at the stored count when a target is
    // reported. Two of two are done, and the tank counter does not even move.
    store.setInt(keys::completedChallenges(4), 2);
    destroyed("Tank", 2);
    EXPECT_EQ(completed(), 2);
    EXPECT_EQ(store.getInt(keys::Money, 0), 0);
    EXPECT_EQ(tracker->Ch_Tank_count, 0) << "an all-done mission counts nothing";
}

TEST_F(ChallengeTrackerTest, MoreChallengesThanRowsShowsTheRowsAndSaysSo) {
    store.setInt(keys::totalChallenges(4), 5);
    begin();
    EXPECT_TRUE(rowShown(0) && rowShown(1) && rowShown(2));
    EXPECT_TRUE(logged("[LevelArrangment_UI] TotalChallenges4 is 5 but the panel has 3 rows; "
                       "the extra challenges are not shown"));
    // With three of five done, the tanks bring the fourth completion. Its slot is index 3, while
    // the labels end at index 2: it is stored all the same and only the label is reported missing.
    store.setInt(keys::completedChallenges(4), 3);
    destroyed("Tank", 2); // a fourth completion has no label left
    EXPECT_EQ(completed(), 4);
    EXPECT_TRUE(logged("[LevelArrangment_UI] No label for challenge slot 3 on LevelUIarrangments"));
}

} // namespace
} // namespace kv::test
