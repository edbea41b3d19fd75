/*
 * Plays missions from start to ending and checks what the controller leaves in preferences, static
 * flags, the log and analytics. Most tests store their preferences, start a scene by position,
 * raise the cleared or failed outcome through the fixture and then read the results. Starting
 * again within one test keeps the stored values, which is how costs and counters over several
 * endings are followed. The later tests cover pausing, the delayed scene changes and which static
 * values a start resets.
 */
#include "MissionFixture.h"

#include "game/ProgressKeys.h"
#include "mission/gamplaymanager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct RankCase {
    // Missions begin at scene position 3, so the zero-based mission index is position - 3.
    int position;
    int rankBefore;
    int rankAfter;
    int markerAfter; // -1: "A" not written
};

class SuccessStepsTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(SuccessStepsTest, RankAndMarkerByScenePosition) {
    const RankCase c = GetParam();
    MissionFixture m{c.position};
    Prefs::setInt(keys::Rank, c.rankBefore);
    m.startMission(c.position);
    m.end(true);
    EXPECT_EQ(Prefs::getInt(keys::Rank), c.rankAfter);
    if (c.markerAfter < 0)
        EXPECT_FALSE(Prefs::hasKey(keys::A));
    else
        EXPECT_EQ(Prefs::getInt(keys::A, -1), c.markerAfter);
    // The cleared mission unlocks the next one and moves the selection there.
    EXPECT_EQ(Prefs::getInt(keys::LevelsCleared), c.position - 2);
    // Position 3 is mission 0, so clearing it stores 1, the index of the next mission; position 14
    // stores 12.
    EXPECT_EQ(Prefs::getInt(keys::MissionSelected), c.position - 2);
    EXPECT_EQ(Prefs::getInt(keys::LevelScore), 100);
}

// Rank is set to a position's own level, not counted up: position 14 takes 0 straight to 2. A
// higher rank is never lowered, so 3 stays 3 there and the marker is left out. Positions such as 3
// and 12 write a marker without touching the rank, and 5 writes neither.
INSTANTIATE_TEST_SUITE_P(Positions, SuccessStepsTest,
                         ::testing::Values(RankCase{3, 0, 0, 6}, RankCase{4, 0, 0, 0},
                                           RankCase{7, 0, 1, 1},
                                           RankCase{7, 1, 1, -1}, // cleared again: neither written
                                           RankCase{12, 0, 0, 7}, RankCase{14, 0, 2, 2},
                                           RankCase{14, 3, 3, -1}, RankCase{20, 2, 3, 3},
                                           RankCase{22, 5, 5, 8}, RankCase{29, 0, 4, 4},
                                           RankCase{32, 0, 0, 9}, RankCase{35, 4, 5, 5},
                                           RankCase{42, 0, 0, 10}, RankCase{5, 0, 0, -1}));

TEST(GameManagerTest, ClearingTheFirstMissionWritesExactlyItsKeys) {
    MissionFixture m{3};
    Prefs::setFloat(keys::Energy, 1.0f);
    m.startMission(3);
    m.end(true);
    // The whole key list is compared, so any extra or missing preference fails the test. Energy is
    // there because the test stored it first.
    EXPECT_EQ(m.store.keys(),
              (std::vector<std::string>{"A", "CurrentMissionIndex", "Energy", "LeaderBoardScore",
                                        "LevelScore", "LevelsCleared", "Load", "MissionSelected",
                                        "RewardVideo", "ShowAdCount", "ShowInterstitial",
                                        "adss_clear", "adss_gameover", "adss_pause"}));
}

TEST(GameManagerTest, ClearingAnEarlierMissionAgainKeepsProgress) {
    MissionFixture m{3};
    Prefs::setInt(keys::LevelsCleared, 5);
    m.startMission(3);
    m.end(true);
    // This ending alone would store 1, which must not replace the higher 5.
    EXPECT_EQ(Prefs::getInt(keys::LevelsCleared), 5);
    EXPECT_EQ(Prefs::getInt(keys::AdssClear), 0) << "reset at start, not raised";
}

TEST(GameManagerTest, EnergyOverTenEndingsFromFull) {
    MissionFixture m{3};
    Prefs::setFloat(keys::Energy, 1.0f);
    float expected = 1.0f;
    for (int i = 0; i < 10; ++i) {
        m.startMission(3);
        // Even rounds end cleared and odd rounds end failed; both cost the same energy.
        m.end(i % 2 == 0, i % 2 == 1);
        // Subtracts step by step, as the stored value does, so that both gather the same float
        // rounding.
        expected -= 0.1f;
        EXPECT_FLOAT_EQ(Prefs::getFloat(keys::Energy), expected) << "ending " << i + 1;
    }
    EXPECT_LT(Prefs::getFloat(keys::Energy), 0.0f) << "ten float steps end a little below 0";
    m.startMission(3);
    m.end(true);
    EXPECT_FLOAT_EQ(Prefs::getFloat(keys::Energy), expected) << "nothing below 0.01";

    // 0.05 is above the 0.01 limit, so the full 0.1 is taken and the result is not clamped at 0.
    Prefs::setFloat(keys::Energy, 0.05f);
    m.startMission(3);
    m.end(true);
    EXPECT_NEAR(Prefs::getFloat(keys::Energy), -0.05f, 1e-6f);

    Prefs::setFloat(keys::Energy, 1.0f);
    Prefs::setInt(keys::InfiniteEnergy, 1);
    m.startMission(3);
    m.end(true);
    EXPECT_FLOAT_EQ(Prefs::getFloat(keys::Energy), 1.0f);
}

TEST(GameManagerTest, EveryThirdEndingAsksTheLegacyFacadeForAnAd) {
    MissionFixture m{3};
    const std::string adLine = "[AdsManager] ShowAd \u2014 no-op stub.";
    std::vector<int> askedAt;
    // The counter starts at 0 and rises by one per ending, so the ending number equals the count
    // that the ad check sees.
    for (int ending = 0; ending < 7; ++ending) {
        // Clears earlier lines so that a match can only come from this ending.
        m.log->clear();
        m.startMission(3);
        m.end(true);
        if (m.log->contains(adLine))
            askedAt.push_back(ending);
    }
    EXPECT_EQ(askedAt, (std::vector<int>{3, 6})) << "counts 3 and 6 call it, 0 does not";
    EXPECT_EQ(Prefs::getInt(keys::ShowAdCount), 7);

    Prefs::setInt(keys::RemoveAds, 1);
    m.startMission(3);
    m.end(true);
    EXPECT_EQ(Prefs::getInt(keys::ShowAdCount), 7) << "no counting once ads are removed";
}

TEST(GameManagerTest, FailureWinsAndTheOutcomeIsHandledOnce) {
    MissionFixture m{4};
    m.startMission(4);
    // Raises both outcomes at once; only the failure may be handled, so no progress is stored.
    m.end(true, true);
    EXPECT_EQ(m.log->count("gameisover"), 1);
    EXPECT_EQ(Prefs::getInt(keys::GameOver), 1);
    EXPECT_FALSE(Prefs::hasKey(keys::LevelsCleared));
    // Stops the test here if the list is empty, since the next lines index its first entry.
    ASSERT_EQ(m.analytics->events.size(), 1u);
    EXPECT_EQ(m.analytics->events[0].name, "gameOver");
    EXPECT_EQ(m.analytics->events[0].params, (AnalyticsParams{{"Mission", std::int64_t{4}}}));

    m.world.runFrames(5);
    // The outcome is already settled, so this late success must add neither a log line nor an
    // event.
    GameManager::LevelCleared = true;
    m.world.runFrames(2);
    EXPECT_EQ(m.log->count("gameisover"), 1);
    EXPECT_EQ(m.analytics->events.size(), 1u) << "a flag raised later has no effect";
}

TEST(GameManagerTest, BackKeyPausesOverTheResultAndReportsOnce) {
    MissionFixture m{3};
    m.startMission(3);
    m.end(true);
    ASSERT_EQ(m.analytics->events.back().name, "LevelComplete");
    EXPECT_EQ(m.analytics->events.back().params,
              (AnalyticsParams{{"Mission:", std::int64_t{3}}, {"LevelScore:", std::int64_t{0}}}));
    InputSystem::ensure(m.world).pressKey("escape");
    m.world.runFrames(5);
    EXPECT_TRUE(GameManager::GamePaused);
    // The pause scale is tiny but not zero, so game time almost stands still.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
    int pauses = 0;
    // The pause lasts over all five frames, yet its event may be sent just once.
    for (auto& e : m.analytics->events)
        pauses += e.name == "PauseEvent";
    EXPECT_EQ(pauses, 1);
    // Only the sum is checked, so either key may hold the single count.
    EXPECT_EQ(Prefs::getInt(keys::AdssPause) + Prefs::getInt(keys::ShowInterstitial), 1);
}

TEST(GameManagerTest, BackKeyDuringTheNavigationDelayDoesNotHoldTheSceneChange) {
    MissionFixture m{3};
    m.startMission(3);
    auto* switcher = GameObject::create("PanelSwitcher")->addComponent<gamplaymanager>();
    m.world.frame();
    switcher->Replay(nullptr);
    // Pausing after the request slows game time to almost nothing. A delay measured in scaled time
    // would gain only about 0.00001 seconds in the next second, and the reload would never come.
    InputSystem::ensure(m.world).pressKey("escape");
    m.world.runFrames(2);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.00001f);
    // Together with the two frames before it this stays under one second; the next 0.2 seconds
    // cross it.
    m.world.runSeconds(0.9);
    EXPECT_FALSE(gamplaymanager::async1);
    m.world.runSeconds(0.2);
    EXPECT_TRUE(gamplaymanager::async1) << "the reload starts one real second after the request";
}

TEST(GameManagerTest, MissionStartResetsTheMissionValuesOnlyAndLeavesOtherRunValues) {
    MissionFixture m{3};
    // A failure trigger that starts before the controller, and a rig without opening delay.
    m.content.write("S3.json", R"({"objects": [
        {"name": "Failer", "components": [{"type": "LevelFailed"}]},
        {"name": "Rig", "components": [{"type": "SmoothMouseLook", "fields": {"timeSinceLoad": 0}}]},
        {"name": "GameManager", "components": [{"type": "GameManager"}]}]})");
    const char* missionValues[] = {
        "LevelCoins",     "LevelCash",       "Human_killed", "Tanks_destroyed", "Heli_destroyed",
        "Jets_destroyed", "HumanRpg_killed", "Total_Kills",  "Bullet_kills",    "Messile_Kills",
        "Rocket_Kills",   "TMessile_Kills",  "friendKilled"};
    // 7 differs from the reset value, so a counter that the start skips shows up. The fields are
    // looked up by name, so renaming one means changing this list too.
    for (const char* name : missionValues)
        *std::get<int*>(*StaticFields::find("GameManager", name)) = 7;
    GameManager::GameOver = GameManager::LevelCleared = GameManager::GamePaused = true;
    // PauseOnce rests at true, unlike the flags above, so it is set to false to make its reset
    // visible.
    GameManager::PauseOnce = false;
    bool* timerStop = std::get<bool*>(*StaticFields::find("setTimerText", "stop"));
    *timerStop = true; // left by the last mission's end; no timer in this scene

    m.startMission(3);
    for (const char* name : missionValues)
        EXPECT_EQ(*std::get<int*>(*StaticFields::find("GameManager", name)), 0) << name;
    EXPECT_FALSE(GameManager::GameOver);
    EXPECT_FALSE(GameManager::LevelCleared);
    EXPECT_FALSE(GameManager::GamePaused);
    EXPECT_TRUE(GameManager::PauseOnce);
    EXPECT_TRUE(*std::get<bool*>(*StaticFields::find("RPG_Shooter", "stop")))
        << "the failure trigger's stop survives the controller's start";
    EXPECT_TRUE(*std::get<bool*>(*StaticFields::find("SmoothMouseLook", "start")))
        << "without an opening delay locking is allowed at once";
    EXPECT_TRUE(*timerStop) << "not a mission value";
}

TEST(GameManagerTest, NextGoesToTheSceneAfterAndFromTheLastMissionToTheMenu) {
    struct Case {
        int from;
        const char* arrives;
    };
    for (Case c : {Case{3, "S4"}, Case{4, "Menu"}}) {
        // Position 4 is the last scene here, so Next from 3 has a scene to go to and Next from 4
        // has none.
        MissionFixture m{2, 3, 4};
        m.startMission(c.from);
        auto* switcher = GameObject::create("PanelSwitcher")->addComponent<gamplaymanager>();
        GameObject* loading = GameObject::create("Loading");
        switcher->loadingmenu = loading->addComponent<Menu>();
        m.world.frame();
        switcher->Next(nullptr);
        EXPECT_TRUE(loading->activeSelf());
        // Waits out the one-second delay so that the load has been requested; only then can the
        // loader finish it, and the following frame makes the new scene active.
        m.world.runSeconds(1.1);
        m.loader->finishPending();
        m.world.frame();
        EXPECT_EQ(SceneManager::activeScene().name, c.arrives) << "Next from " << c.from;
    }
}

TEST(GameManagerTest, MissionIndexBelowTheMissionsComesFromTheSelection) {
    MissionFixture m{0, 3};
    // At position 0 the index comes from the selection, and a negative selection is raised to 0.
    Prefs::setInt(keys::MissionSelected, -4);
    m.startMission(0);
    EXPECT_EQ(Prefs::getInt(keys::CurrentMissionIndex, -1), 0);
    Prefs::setInt(keys::MissionSelected, 6);
    m.startMission(0);
    EXPECT_EQ(Prefs::getInt(keys::CurrentMissionIndex, -1), 6);
    // A real mission position ignores the stored selection 6 and gives 3 - 3 = 0.
    m.startMission(3);
    EXPECT_EQ(Prefs::getInt(keys::CurrentMissionIndex, -1), 0);
}

} // namespace
} // namespace kv::test
