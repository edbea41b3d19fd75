#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: `JeepNum` vehicles down (counted as tanks), checked every 0.2 s; a tank or
// shield reaching the script's trigger fails the mission at once.
class Level20Manager : public LevelScript {
    KV_COMPONENT(Level20Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanel | CompleteSound | FailSound;

    int JeepNum = 0;

    Level20Manager() : LevelScript(kParts) {}

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void CheckValues();
    std::vector<KillNeed> killNeeds() const override;
};

} // namespace kv
