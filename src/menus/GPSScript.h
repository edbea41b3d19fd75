#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace kv {

// Leaderboard and achievement facade. No games service exists on this build, so it only logs.
class GPSScript : public Behaviour {
    KV_COMPONENT(GPSScript, Behaviour)

public:
    std::vector<std::string> achievementID;
    std::vector<std::string> leaderboardID;
    Ref<Text> userNameText;

    void start() override;

    static void ShowAchievementUI();
    static void ShowLeaderboardUI();
    void CheckAchievements() {}
    void PostLeaderboards() {}
};

} // namespace kv
