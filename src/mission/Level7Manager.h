#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: exactly five soldiers down. A soldier reaching the script's trigger fails
// the mission at once.
class Level7Manager : public LevelScript {
    KV_COMPONENT(Level7Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound | FailSound | Offer;

    Level7Manager() : LevelScript(kParts) {}

    void update() override;
    void onTriggerEnter(Collider& other) override;
    std::vector<KillNeed> killNeeds() const override;
};

} // namespace kv
