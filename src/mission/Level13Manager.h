#pragma once

#include "mission/LevelScript.h"

namespace kv {

// The configurable counting mission: at least the set numbers of each enemy kind down, checked
// every 0.2 s; `FriendsNum` friendly losses (when not 0) fail it first. A mission time limit
// (`TimeMission`) disables it when the time runs out.
class Level13Manager : public LevelScript {
    KV_COMPONENT(Level13Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanel | CompleteSound | FailSound;

    int HumanNum = 0;
    int HumanRPGNum = 0;
    int TankNum = 0;
    int HeliNum = 0;
    int JetNum = 0;
    int FriendsNum = 0;

    Level13Manager() : LevelScript(kParts) {}

    void start() override;
    void CheckValues();
    std::vector<KillNeed> killNeeds() const override;
};

} // namespace kv
