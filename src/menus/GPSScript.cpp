/*
 * Answers the games service calls without a service: start logs the mode and blanks the user name
 * label, and the two display calls log one line each and open nothing.
 */
#include "menus/GPSScript.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(GPSScript) {
    KV_FIELD(achievementID);
    KV_FIELD(leaderboardID);
    KV_FIELD(userNameText);
    KV_OP(CheckAchievements);
    KV_OP(PostLeaderboards);
}

void GPSScript::start() {
    Log::info("[GPSScript] Running in no-op stub mode. Google Play Services SDK not present.");
    if (userNameText)
        userNameText->setText("");
}

void GPSScript::ShowAchievementUI() {
    Log::info("[GPSScript] ShowAchievementUI — no-op stub.");
}

void GPSScript::ShowLeaderboardUI() {
    Log::info("[GPSScript] ShowLeaderboardUI — no-op stub.");
}

} // namespace kv
