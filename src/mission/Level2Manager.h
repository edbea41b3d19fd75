#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: exactly five tanks down.
class Level2Manager : public LevelScript {
    KV_COMPONENT(Level2Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound;

    Level2Manager() : LevelScript(kParts) {}

    void update() override;
    std::vector<KillNeed> killNeeds() const override;
};

} // namespace kv
