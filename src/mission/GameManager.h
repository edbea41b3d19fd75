#pragma once

#include "game/Menu.h"
#include "game/MissionValues.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

class gamplaymanager;
class SetValueChallegesCom;

// The mission controller of a mission scene: turns the stored mission choice into a
// running mission, and handles its end once: progress, rank, scores, energy and the ad
// counter go to the store, the result panel is shown.
class GameManager : public Behaviour, public MissionValues {
    KV_COMPONENT(GameManager, Behaviour)

public:
    // The mission values (GameOver, LevelCleared, the earnings and kill counters) are the
    // game base's MissionValues, named GameManager::GameOver here; reset when a mission starts.

    // The player's drone controller, when the scene has one (found by its IPlayerFiring seam).
    Ref<Component> P_Controlar;
    bool Blocked = false;
    std::shared_ptr<AudioClip> GamePlay_Music;
    std::shared_ptr<AudioClip> LevelClearMusic;
    std::shared_ptr<AudioClip> GameOverMusic;
    Ref<AudioSource> MusicSource;
    Ref<Menu> Levelclear_menu;
    Ref<Menu> Pause_Menu;
    Ref<Menu> GameOver_Menu;
    Ref<Menu> gameplaymenu;
    Ref<gamplaymanager> Manager;
    int BomberCount = 0;
    bool LevelClearedOnce = true;
    bool GameOverOnce = true;
    std::vector<Ref<SetValueChallegesCom>> challengesObects;
    // Store page opened by ShareBtn, followed by the package identifier.
    std::string storePageAddress = "market://details?id=";

    void awake() override;
    void start() override;
    void update() override;

    int GetCurrentMissionIndex();
    void gamepause();
    void High_Quality();
    void Med_Quality();
    void Low_Quality();
    void Load();
    void ShareBtn();
    void RefreshLevelResultPanels();
    void RefreshChallengeCounters();
    void RefreshScoreTexts();
    void RefreshTimerTexts();
    void TurnOffVisionPanel();
    void TurnOOnVisionPanel();

    // Shows or hides the vision panel's open button; nothing without a vision manager.
    static void setVisionPanelButtonShown(bool shown);

private:
    void failureSteps();
    void successSteps();
    void pauseSteps();
    void endOfMissionSteps();
    void stopFiring();
    void recountChallenges();
    void playMusic(const std::shared_ptr<AudioClip>& clip);
    static void show(const Ref<Menu>& menu, bool visible);
};

} // namespace kv
