/*
 * Carries a mission from its start to a single outcome. Creation stores the mission index, start
 * clears what the previous mission left behind, and update then polls the flags GameOver,
 * LevelCleared and GamePaused; the first two are only read here. Failure and success share
 * endOfMissionSteps and the result refresh, but differ in music, panel and stored progress.
 * Blocked and the two Once flags keep later frames from charging energy or paying scores again.
 */
#include "mission/GameManager.h"

#include "game/IMissionAds.h"
#include "game/IPlayerFiring.h"
#include "game/IVisionPanelButton.h"
#include "game/LegacyAdFacade.h"
#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "game/Seams.h"
#include "mission/LevelResultUIUtility.h"
#include "mission/SetTotalScoreText.h"
#include "mission/SetValueChallegesCom.h"
#include "mission/gamplaymanager.h"
#include "mission/setTimerText.h"
#include "mission/setTotalScoreValue.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/device/Handheld.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/store/Prefs.h"

namespace kv {

namespace {
// Close to zero but not zero, so scaled time still creeps: one real second counts as 0.00001 game
// seconds.
constexpr float kPausedTimeScale = 0.00001f;

// Rank and the "A" marker written when the mission at scene position p is cleared:
// rank 0 means the rank is left alone and "A" is written every time.
struct RankStep {
    int position;
    int rank;
    int marker;
};
constexpr RankStep kRankSteps[] = {{3, 0, 6},  {4, 0, 0},  {7, 1, 1},  {12, 0, 7},
                                   {14, 2, 2}, {20, 3, 3}, {22, 0, 8}, {29, 4, 4},
                                   {32, 0, 9}, {35, 5, 5}, {42, 0, 10}};

int scenePosition() {
    return SceneManager::activeScene().buildIndex;
}
} // namespace

KV_REGISTER(GameManager) {
    t.about("the mission controller: starts the mission and handles its first outcome once "
            "(failure wins)");
    KV_FIELD(Blocked, "the outcome has been handled");
    KV_FIELD(GamePlay_Music, "music during play");
    KV_FIELD(LevelClearMusic, "music when the mission is won");
    KV_FIELD(GameOverMusic, "music when the mission is lost");
    KV_FIELD(MusicSource, "plays the music");
    KV_FIELD(Levelclear_menu, "the result panel of a won mission");
    KV_FIELD(Pause_Menu, "the pause panel");
    KV_FIELD(GameOver_Menu, "the result panel of a lost mission");
    KV_FIELD(gameplaymenu, "the HUD panel, hidden at the end and on pause");
    KV_FIELD(Manager, "the panel switcher of the scene");
    KV_FIELD(BomberCount, "bombers left to destroy (the crowd checker counts down)");
    KV_FIELD(LevelClearedOnce, "the success steps are still to run");
    KV_FIELD(GameOverOnce, "the failure steps are still to run");
    KV_FIELD(challengesObects, "the challenge displays refreshed at the end (found at start)");
    KV_FIELD(storePageAddress,
             "store page opened by the share button, the package identifier appended");
    KV_OP(GetCurrentMissionIndex);
    KV_OP(gamepause);
    KV_OP(High_Quality);
    KV_OP(Med_Quality);
    KV_OP(Low_Quality);
    KV_OP(Load);
    KV_OP(ShareBtn);
    KV_OP(RefreshLevelResultPanels);
    KV_OP(RefreshChallengeCounters);
    KV_OP(RefreshScoreTexts);
    KV_OP(RefreshTimerTexts);
    KV_OP(TurnOffVisionPanel);
    KV_OP(TurnOOnVisionPanel);
}

// The running scene decides first. The stored choice counts only when the scene maps to no
// mission, and a negative one is raised to 0.
int GameManager::GetCurrentMissionIndex() {
    int fromScene = MissionScenes::missionIndexOfScene(scenePosition());
    if (fromScene >= 0)
        return fromScene;
    return std::max(0, Prefs::getInt(keys::MissionSelected, 0));
}

// Done at creation, so the index is already in the store when this component starts.
void GameManager::awake() {
    Prefs::setInt(keys::CurrentMissionIndex, GetCurrentMissionIndex());
}

void GameManager::start() {
    Blocked = false;
    challengesObects.clear();
    // The list is rebuilt from the scene, which drops whatever it held before; recountChallenges
    // works on it at the end of the mission.
    for (auto* c : LevelResultUIUtility::FindSceneComponents<SetValueChallegesCom>())
        challengesObects.emplace_back(c);
    P_Controlar = Seams::component(Seams::find<IPlayerFiring>());

    // Only the mission values: the flags other components set at their own creation or start
    // (the rig's lock permission, the stop flags of a level script) must survive this start.
    StaticFields::reset(Lifetime::Mission);
    playMusic(GamePlay_Music);
    // The time scale is global and a pause leaves it near zero, so a mission started after one
    // would otherwise barely move.
    Time::setTimeScale(1.0f);
    // These flags live in the store, beyond the reach of the reset above. A 1 written by an
    // earlier pause or clear would otherwise still be set in this mission.
    for (const char* key : {keys::AdssPause, keys::AdssClear, keys::AdssGameover, keys::RewardVideo,
                            keys::ShowInterstitial, keys::Load})
        Prefs::setInt(key, 0);
    LevelClearedOnce = GameOverOnce = true;
}

// Failure is tested first, so if both outcomes are raised in the same frame, the loss counts.
// Blocked then closes both branches. The pause branch is reached only when no outcome is waiting,
// and it repeats every frame while GamePaused stays set.
void GameManager::update() {
    if (Input::getKeyDown("escape")) {
        Time::setTimeScale(kPausedTimeScale);
        GamePaused = true;
    }
    if (GameOver && !Blocked) {
        failureSteps();
        Blocked = true;
    } else if (LevelCleared && !Blocked) {
        if (LevelClearedOnce)
            successSteps();
        Blocked = true;
    } else if (GamePaused) {
        pauseSteps();
    }
}

// The part both outcomes share: ad counter, trigger release and energy cost.
void GameManager::endOfMissionSteps() {
    if (Prefs::getInt(keys::RemoveAds) != 1) {
        // The count is read before it is raised, so starting from 0 an ad is asked for at the 4th,
        // 7th and 10th end. With RemoveAds at 1 the counter stands still too.
        int count = Prefs::getInt(keys::ShowAdCount);
        if (count != 0 && count % 3 == 0)
            LegacyAdFacade::ShowAd();
        Prefs::setInt(keys::ShowAdCount, count + 1);
    }
    stopFiring();
    if (Prefs::getInt(keys::InfiniteEnergy) == 0) {
        // Each end costs 0.1. The threshold lets a tiny float remainder left by repeated
        // subtraction, such as 0.001, count as empty.
        float energy = Prefs::getFloat(keys::Energy);
        if (energy > 0.01f)
            Prefs::setFloat(keys::Energy, energy - 0.1f);
    }
}

// The recount stands before the guard, so it also runs when GameOverOnce is already down;
// everything after it happens once per mission.
void GameManager::failureSteps() {
    recountChallenges();
    if (!GameOverOnce)
        return;
    Analytics::customEvent("gameOver", {{"Mission", static_cast<std::int64_t>(scenePosition())}});
    endOfMissionSteps();
    setTimerText::stop = true;
    playMusic(GameOverMusic);
    show(GameOver_Menu, true);
    show(gameplaymenu, false);
    RefreshLevelResultPanels();
    Log::info("gameisover");
    GameOverOnce = false;
    Prefs::setInt(keys::GameOver, 1);
    setVisionPanelButtonShown(false);
}

// The analytics event carries the LevelScore from before this mission's 100 points, which are
// added near the end: a stored 300 is reported as 300 and left at 400.
void GameManager::successSteps() {
    int p = scenePosition();
    Analytics::customEvent(
        "LevelComplete",
        {{"Mission:", static_cast<std::int64_t>(p)},
         {"LevelScore:", static_cast<std::int64_t>(Prefs::getInt(keys::LevelScore))}});
    Prefs::setInt(keys::LeaderBoardScore, Prefs::getInt(keys::LeaderBoardScore) + 100);
    endOfMissionSteps();
    recountChallenges();
    setTimerText::stop = true;
    playMusic(LevelClearMusic);

    // Progress only rises. Clearing position 7 lifts a stored 4 to 5 and raises the ad flag;
    // clearing position 3 again compares 5 with 1 and changes neither.
    if (Prefs::getInt(keys::LevelsCleared) < p - 2) {
        Prefs::setInt(keys::LevelsCleared, p - 2);
        Prefs::setInt(keys::AdssClear, 1);
    }
    if (Prefs::getInt(keys::CompletedChallenges) == Prefs::getInt(keys::TotalChallenges))
        Prefs::setInt(keys::MissionSelected, p - 2);

    Cursor::setVisible(true);
    Cursor::setLockState(CursorLockMode::None);
    show(Levelclear_menu, true);
    RefreshLevelResultPanels();
    if (IMissionAds* ads = Seams::find<IMissionAds>())
        ads->ThirdMenuAd();
    setVisionPanelButtonShown(false);
    show(gameplaymenu, false);

    // Positions in the table are unique, so at most one row applies. At position 14 a stored rank
    // of 1 makes Rank and "A" both 2; clearing it again finds rank 2 and writes neither. Positions
    // without a row leave both alone.
    for (const RankStep& step : kRankSteps) {
        if (step.position != p)
            continue;
        if (step.rank == 0) {
            Prefs::setInt(keys::A, step.marker);
        } else if (Prefs::getInt(keys::Rank) < step.rank) {
            Prefs::setInt(keys::Rank, step.rank);
            Prefs::setInt(keys::A, step.marker);
        }
    }
    Prefs::setInt(keys::LevelScore, Prefs::getInt(keys::LevelScore) + 100);
    LevelClearedOnce = false;
}

// Called every frame of a pause, so the time scale, volume and panels are set again each time.
// PauseOnce limits the event and the ad flag to the first pass.
void GameManager::pauseSteps() {
    stopFiring();
    Cursor::setVisible(true);
    Cursor::setLockState(CursorLockMode::None);
    show(Pause_Menu, true);
    show(gameplaymenu, false);
    Time::setTimeScale(kPausedTimeScale);
    AudioListener::setVolume(0.0f);
    if (PauseOnce) {
        Analytics::customEvent("PauseEvent",
                               {{"Mission:", static_cast<std::int64_t>(scenePosition())}});
        // Raises one of the two ad flags at random, never both; start clears them.
        Prefs::setInt(Random::range(0, 2) == 0 ? keys::AdssPause : keys::ShowInterstitial, 1);
        PauseOnce = false;
    }
}

// The controller is kept as a Component, so the firing interface comes from a cast, which gives
// null and skips the call when the scene has no controller.
void GameManager::stopFiring() {
    if (auto* controller = dynamic_cast<IPlayerFiring*>(P_Controlar.get()))
        controller->ShootUp();
}

// Uses the displays found at start, whereas RefreshChallengeCounters searches the scene again on
// each call.
void GameManager::recountChallenges() {
    for (auto& c : challengesObects)
        if (SetValueChallegesCom* display = c.get())
            display->RefreshChallenges();
}

void GameManager::playMusic(const std::shared_ptr<AudioClip>& clip) {
    // The clip is assigned before play, which starts whatever clip the source holds at that
    // moment.
    if (AudioSource* source = MusicSource.get()) {
        source->clip = clip;
        source->play();
    }
}

void GameManager::show(const Ref<Menu>& menu, bool visible) {
    if (Menu* m = menu.get())
        m->gameObject().setActive(visible);
}

// Only slows time and raises the flag; the panel, cursor and sound follow when update next reaches
// pauseSteps.
void GameManager::gamepause() {
    Time::setTimeScale(kPausedTimeScale);
    GamePaused = true;
    if (IMissionAds* ads = Seams::find<IMissionAds>())
        ads->FourthMenuAd();
    setVisionPanelButtonShown(false);
}

void GameManager::High_Quality() {
    QualitySettings::setQualityLevel(2, true);
}
void GameManager::Med_Quality() {
    QualitySettings::setQualityLevel(1, true);
}
void GameManager::Low_Quality() {
    QualitySettings::setQualityLevel(0, true);
}

// Starts the device's activity indicator and loads nothing itself. The style is set first, so the
// indicator appears in it.
void GameManager::Load() {
    Handheld::setActivityIndicatorStyle(ActivityIndicatorStyle::Large);
    Handheld::startActivityIndicator();
}

void GameManager::ShareBtn() {
    // The two strings are simply joined, so the address must end exactly where the identifier
    // belongs, as the default does with "id=".
    Application::openURL(storePageAddress + Application::identifier());
}

// Both outcomes call this after switching on their result panel.
void GameManager::RefreshLevelResultPanels() {
    RefreshChallengeCounters();
    RefreshScoreTexts();
    RefreshTimerTexts();
}

void GameManager::RefreshChallengeCounters() {
    for (auto* c : LevelResultUIUtility::FindSceneComponents<SetValueChallegesCom>())
        c->RefreshChallenges();
}

void GameManager::RefreshScoreTexts() {
    for (auto* c : LevelResultUIUtility::FindSceneComponents<setTotalScoreValue>())
        c->RefreshScore();
    for (auto* c : LevelResultUIUtility::FindSceneComponents<SetTotalScoreText>())
        c->RefreshScore();
}

void GameManager::RefreshTimerTexts() {
    for (auto* c : LevelResultUIUtility::FindSceneComponents<setTimerText>())
        c->RefreshTimerTexts();
}

void GameManager::setVisionPanelButtonShown(bool shown) {
    if (IVisionPanelButton* vision = Seams::find<IVisionPanelButton>())
        if (GameObject* button = vision->openPanelButtonObject())
            button->setActive(shown);
}

// Hides just the button that opens the panel; the panel itself is not touched.
void GameManager::TurnOffVisionPanel() {
    setVisionPanelButtonShown(false);
}
void GameManager::TurnOOnVisionPanel() {
    setVisionPanelButtonShown(true);
}

} // namespace kv
