#pragma once

#include <string>
#include <string_view>

// The single authority on the names of the persisted progress keys: this set of keys,
// their kinds and meanings is the save format. Booleans are integers 1/0. Numbered
// families append a plain decimal number to a prefix ("TotalChallenges" + 12 is
// "TotalChallenges12").
namespace kv::keys {

// Mission progress and selection
inline constexpr const char* MissionSelected = "MissionSelected";         // int
inline constexpr const char* MissionSelected1 = "MissionSelected1";       // int
inline constexpr const char* CurrentMissionIndex = "CurrentMissionIndex"; // int, reader default -1
inline constexpr const char* LevelsCleared = "LevelsCleared";             // int
inline constexpr const char* LevelName = "LevelName";                     // string
inline constexpr const char* LevelObjective = "LevelObjective";           // string
inline constexpr const char* TotalChallenges =
    "TotalChallenges"; // int; + mission index, or legacy alone
inline constexpr const char* CompletedChallenges = "CompletedChallenges"; // int; same
inline constexpr const char* Challenges = "Challenges";                   // string; + slot index

// Score and rank
inline constexpr const char* TotalScore = "TotalScore";
inline constexpr const char* Score = "Score";
inline constexpr const char* LevelScore = "LevelScore";
inline constexpr const char* LeaderBoardScore = "LeaderBoardScore";
inline constexpr const char* Rank = "Rank";
inline constexpr const char* A = "A";

// Currencies
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Money = "Money";

// Equipment, loadout and combat settings
inline constexpr const char* DroneSelected = "DroneSelected";
inline constexpr const char* MiniGunSelected = "MiniGunSelected";
inline constexpr const char* MessileSelected = "MessileSelected";
inline constexpr const char* FireRate = "FireRate"; // float
inline constexpr const char* AmmoMult = "AmmoMult"; // float
inline constexpr const char* LoadOut = "LoadOut";
inline constexpr const char* TargetsValue = "TargetsValue";
inline constexpr const char* MessileLock = "MessileLock";
inline constexpr const char* AutoReload = "AutoReload";

// Energy and reminders
inline constexpr const char* Energy = "Energy"; // float
inline constexpr const char* EnergysetFirst = "EnergysetFirst";
inline constexpr const char* InfiniteEnergy = "InfiniteEnergy";
inline constexpr const char* EnergyTimerSet = "EnergyTimerSet";
inline constexpr const char* EnergyInitialTime = "EnergyInitialTime"; // string
inline constexpr const char* CoinInitialTime = "CoinInitialTime";     // string

// Settings, advertising and one-off flags
inline constexpr const char* Vol = "vol";
inline constexpr const char* Music = "Music";
// float; the touch-look sensitivity chosen on the settings screen, absent until first moved
inline constexpr const char* Sensitivity = "Sensitivity";
inline constexpr const char* Popsupmenu = "Popsupmenu";
inline constexpr const char* RemoveAds = "RemoveAds";
inline constexpr const char* ConsentAd = "ConsentAd";
inline constexpr const char* InterInterval = "InterInterval";
inline constexpr const char* ShowAdCount = "ShowAdCount";
inline constexpr const char* AdssGameover = "adss_gameover";
inline constexpr const char* RewardVideo = "RewardVideo";
inline constexpr const char* Load = "Load";
inline constexpr const char* AdssPause = "adss_pause";
inline constexpr const char* ShowInterstitial = "ShowInterstitial";
inline constexpr const char* AdssClear = "adss_clear";
inline constexpr const char* GameOver = "GameOver";

// "TotalChallenges" + 12 -> "TotalChallenges12".
inline std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}
inline std::string totalChallenges(int mission) {
    return numbered(TotalChallenges, mission);
}
inline std::string completedChallenges(int mission) {
    return numbered(CompletedChallenges, mission);
}
inline std::string challengeSlot(int slot) {
    return numbered(Challenges, slot);
}

// Hangar model keys: `ModelPrefName` + "Upgrade" + 1..4 + `ModelNumber`, and the
// owned-model flag's fill keys (model object name + "FillAmount" + 1..4).
inline std::string modelUpgrade(std::string_view modelPrefName, int upgrade,
                                std::string_view modelNumber) {
    return std::string(modelPrefName) + "Upgrade" + std::to_string(upgrade) +
           std::string(modelNumber);
}
inline std::string modelFillAmount(std::string_view modelObjectName, int upgrade) {
    return std::string(modelObjectName) + "FillAmount" + std::to_string(upgrade);
}

} // namespace kv::keys
