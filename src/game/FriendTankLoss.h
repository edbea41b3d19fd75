#pragma once

#include "platform/core/StaticFields.h"

namespace kv {

// Whether a friendly tank was destroyed in this mission: the escort's process-wide
// `StaticDestroyed` (`FreindTankAI`, src/opponents/, which names it as a member too and
// clears it when a tank starts), read by the level scripts (src/mission/).
class FriendTankLoss {
public:
    KV_STATIC_VALUE("FreindTankAI", Run, bool, StaticDestroyed, false);
};

} // namespace kv
