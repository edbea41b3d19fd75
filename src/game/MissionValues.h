#pragma once

#include "platform/core/StaticFields.h"

namespace kv {

// The values of the mission in play that the game folders share: its outcome flags, earnings
// and kill counters. They are the mission controller's class-level values (`GameManager`
// derives from this, scripts name them "GameManager.GameOver"), kept in the game base so the
// enemies, the HUD, the reward button and the challenge tracker reach them without the
// controller. All reset when a mission starts.
class MissionValues {
public:
    static constexpr const char* kvClassName = "GameManager";

    // Outcome: the first of GameOver and LevelCleared ends the mission (failure wins).
    KV_MISSION_VALUE(bool, GameOver, false);
    KV_MISSION_VALUE(bool, LevelCleared, false);
    KV_MISSION_VALUE(bool, GamePaused, false);
    KV_MISSION_VALUE(bool, PauseOnce, true); // the pause's analytics and ad flag still to send
    // Earned in this mission, added to the stored totals by the result panel.
    KV_MISSION_VALUE(int, LevelCoins, 0);
    KV_MISSION_VALUE(int, LevelCash, 0);
    // Destroyed units by kind (the side challenges) and by weapon.
    KV_MISSION_VALUE(int, Human_killed, 0);
    KV_MISSION_VALUE(int, Tanks_destroyed, 0);
    KV_MISSION_VALUE(int, Heli_destroyed, 0);
    KV_MISSION_VALUE(int, Jets_destroyed, 0);
    KV_MISSION_VALUE(int, HumanRpg_killed, 0);
    KV_MISSION_VALUE(int, Total_Kills, 0);
    KV_MISSION_VALUE(int, Bullet_kills, 0);
    KV_MISSION_VALUE(int, Messile_Kills, 0);
    KV_MISSION_VALUE(int, Rocket_Kills, 0);
    KV_MISSION_VALUE(int, TMessile_Kills, 0);
    KV_MISSION_VALUE(int, friendKilled, 0); // friendly tanks lost
};

} // namespace kv
