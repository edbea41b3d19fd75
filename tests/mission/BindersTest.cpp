/*
 * Runs the mission text displays and checks the strings and numbers they produce. Static helpers
 * for the timer, rank and challenge lookups are called directly, while the components are put on
 * objects and driven by frames. Preferences, static counters and the started scene are the inputs,
 * so each test sets them before it reads a result. Values are changed between frames where a
 * display that reads once has to be told from one that keeps reading.
 */
#include "MissionFixture.h"

#include "game/GameWorldFixture.h"

#include "game/ProgressKeys.h"
#include "mission/MissionObjectiveText.h"
#include "mission/SetCoinsText.h"
#include "mission/SetMissionObjective.h"
#include "mission/SetRankText.h"
#include "mission/SetTextHeliDestroyed.h"
#include "mission/SetValueChallegesCom.h"
#include "mission/TimerMission.h"
#include "mission/setTimerText.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(BindersTest, TimerFormat) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 59.9 gives 0 minutes and 59.9 seconds and shows 00:59. Minutes
    // have no upper limit and never turn into hours, so 6000 seconds show three minute digits.
    for (Case c : {Case{0, "00:00"}, Case{59.9f, "00:59"}, Case{61.5f, "01:01"},
                   Case{3600, "60:00"}, Case{6000, "100:00"}})
        EXPECT_EQ(setTimerText::Format(std::floor(c.seconds / 60), std::fmod(c.seconds, 60.0f)),
                  c.text)
            << c.seconds;
    // The padding comes after the sign.
    EXPECT_EQ(setTimerText::Format(-1, 0), "-01:00");
    EXPECT_EQ(setTimerText::Format(-12, 5), "-12:05");
}

TEST(BindersTest, RankTitles) {
    EXPECT_STREQ(SetRankText::TitleFor(0), "Pilot Officer");
    EXPECT_STREQ(SetRankText::TitleFor(5), "Air Commodore");
    EXPECT_STREQ(SetRankText::TitleFor(9), "Air Chief Marshal");
    // An index below the table gets the same title as 9, the highest one tried here; it is not
    // clamped to the first title.
    EXPECT_STREQ(SetRankText::TitleFor(-1), "Air Chief Marshal");
}

TEST(BindersTest, CoinsDisplayWithoutTextLogsOnceAtStart) {
    MissionFixture m{3};
    m.startMission(3);
    GameObject::create("Purse")->addComponent<SetCoinsText>();
    // Five seconds cover many frames, so a message logged per frame would raise the count above 1.
    m.world.runSeconds(5);
    EXPECT_EQ(m.log->count("[SetCoinsText] No Text component found on Purse or its children."), 1);
}

struct IndexCase {
    const char* what;
    int current;  // "CurrentMissionIndex", absent when < -1
    int selected; // "MissionSelected", absent when < -1
    std::vector<int> missionsWithKeys;
    int expected;
};

class ChallengeIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ChallengeIndexTest, FirstCandidateWithKeys) {
    const IndexCase c = GetParam();
    MissionFixture m{5};
    m.startMission(5); // scene candidate: 2; the controller writes CurrentMissionIndex 2
    // Wipes what the mission start has stored, including its CurrentMissionIndex. The scene stays
    // active, so candidate 2 can now come only from the scene itself.
    Prefs::deleteAll();
    // -1 is really stored, to test a negative value, while -2 leaves the key out.
    if (c.current >= -1)
        Prefs::setInt(keys::CurrentMissionIndex, c.current);
    if (c.selected >= -1)
        Prefs::setInt(keys::MissionSelected, c.selected);
    for (int n : c.missionsWithKeys)
        Prefs::setInt(keys::totalChallenges(n), 3);
    EXPECT_EQ(SetValueChallegesCom::GetMissionIndex(), c.expected) << c.what;
}

// The lookup goes current, selection, scene, and takes the first with challenge keys: with keys
// for mission 3 only, current 4 is passed over. If none has keys, the first usable candidate wins,
// so a stored -1 gives way to selection 3.
INSTANTIATE_TEST_SUITE_P(
    Candidates, ChallengeIndexTest,
    ::testing::Values(IndexCase{"current has keys", 4, 3, {4}, 4},
                      IndexCase{"only the selection has keys", 4, 3, {3}, 3},
                      IndexCase{"only the scene has keys", 4, 3, {2}, 2},
                      IndexCase{"none has keys: current", 4, 3, {}, 4},
                      IndexCase{"none has keys, no current: selection", -1, 3, {}, 3},
                      IndexCase{"nothing stored: scene", -2, -2, {}, 2}));

TEST(BindersTest, ChallengeCountsFallBackToTheLegacyKeys) {
    MissionFixture m{3};
    m.startMission(3);
    // With neither key stored the result is 0.
    EXPECT_EQ(
        SetValueChallegesCom::GetPrefInt(keys::completedChallenges(0), keys::CompletedChallenges),
        0);
    Prefs::setInt(keys::CompletedChallenges, 2);
    EXPECT_EQ(
        SetValueChallegesCom::GetPrefInt(keys::completedChallenges(0), keys::CompletedChallenges),
        2);
    // INT_MIN marks a missing value, so the lookup moves on to the legacy key and still finds 2.
    Prefs::setInt(keys::completedChallenges(0), INT_MIN); // read as absent
    EXPECT_EQ(
        SetValueChallegesCom::GetPrefInt(keys::completedChallenges(0), keys::CompletedChallenges),
        2);
    // A real value under the mission's own key wins over the legacy 2, even though it is smaller.
    Prefs::setInt(keys::completedChallenges(0), 1);
    EXPECT_EQ(
        SetValueChallegesCom::GetPrefInt(keys::completedChallenges(0), keys::CompletedChallenges),
        1);
}

// The objective texts and the helicopter counter write their own Text: the stored objective
// once at start, the placeholder of the selected mission every frame, the counter every frame.
class OwnTextBindersTest : public GameWorldFixture {
protected:
    // The text is filled before the binder is added, so a surviving "unchanged" proves that the
    // binder wrote nothing. The returned Text belongs to the named object.
    template <class B> Text* display(const std::string& name) {
        GameObject* o = object(name);
        auto* text = o->addComponent<Text>();
        text->setText("unchanged");
        o->addComponent<B>();
        return text;
    }
};

TEST_F(OwnTextBindersTest, ObjectiveTextsAndTheHelicopterCounterShowTheirValues) {
    store.setString(keys::LevelObjective, "Destroy the radar");
    store.setInt(keys::MissionSelected, 13);
    Text* objective = display<SetMissionObjective>("Objective");
    Text* placeholder = display<MissionObjectiveText>("Placeholder");
    Text* helis = display<SetTextHeliDestroyed>("Helis");
    object("Empty")->addComponent<TimerMission>(); // no behaviour of its own
    frames(1);
    EXPECT_EQ(objective->text(), "Destroy the radar");
    EXPECT_EQ(placeholder->text(), "unchanged") << "mission 13 has no placeholder";
    EXPECT_EQ(helis->text(), "0");

    // Both stored values and the counter change after the first frame; only displays that read
    // again can follow.
    store.setString(keys::LevelObjective, "later");
    store.setInt(keys::MissionSelected, 12);
    GameManager::Heli_destroyed = 3;
    frames(1);
    EXPECT_EQ(objective->text(), "Destroy the radar") << "read once, at start";
    EXPECT_EQ(placeholder->text(), "Mission twelve Objective");
    EXPECT_EQ(helis->text(), "3");
}

} // namespace
} // namespace kv::test
